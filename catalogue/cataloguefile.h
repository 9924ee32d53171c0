#ifndef ZENTRAVOX_CATALOGUE_CATALOGUEFILE_H
#define ZENTRAVOX_CATALOGUE_CATALOGUEFILE_H

#include <cstdint>

#include "fileio/fileidentity.h"
#include "fileio/writetarget.h"

// launcher.cfg, in the current directory: the catalogue's only persistent form. One entry per
// line, "name|command|path", CR LF line ends; lines that are empty, start with '#' or hold fewer
// than two '|' are skipped.
extern const char* const catalogueFileName;

// Bytes of the line buffer, terminating NUL included: a read takes at most 1023 characters, so a
// longer line arrives in pieces, each parsed as a line of its own.
const int maxLineLength = 1024;

// The most of launcher.cfg that one load reads: well above a full catalogue of lines of the
// longest length (20,480 x 1,024 bytes), so only a file that is not a catalogue reaches it.
const long long maxCatalogueFileBytes = 32LL * 1024 * 1024;

// How a load of launcher.cfg went.
struct CatalogueLoadReport {
    enum Outcome {
        Complete,       // every entry of the file is in the catalogue (or there was no file)
        TooManyEntries, // the file holds more entries than the catalogue can
        ReadFailed,     // a read error stopped the load before the end of the file
        TooLarge        // the load stopped at maxCatalogueFileBytes; the file holds more
    };
    Outcome outcome = Complete;
    // The entries read from the file, those that did not fit included. After ReadFailed or
    // TooLarge the rest of the file may hold more.
    int entriesInFile = 0;
    // The file that was read, as it stood when it was opened; unknown when there was none.
    FileIdentity file;
};

// How a save of launcher.cfg went.
struct CatalogueSaveReport {
    enum Outcome {
        Saved,
        RefusedPartialLoad, // the last load kept only part of the file; nothing was written
        Failed,             // error (and refusal, where it names one) says why; the file is
                            // unchanged
        Damaged             // rewriting in place failed and the old bytes could not be put back;
                            // the next load completes the rewrite from its journal
    };
    Outcome outcome = Saved;
    int error = 0;
    // Why the file may not be written at all: a link another user made, a target that is not a
    // regular file, no journal folder for a rewrite in place.
    WriteRefusal refusal;

    bool saved() const { return outcome == Saved; }
};

// What the launcher knows of launcher.cfg beyond the entries: how the last load went, and the
// file as the last load read it or the last successful save wrote it. The one owner of that
// knowledge is catalogueFile; every load and save of the catalogue goes through it.
class CatalogueFile {
public:
    // launcher.cfg as it was last read or written: whether it existed, its status, and a hash of
    // its bytes (as a load reads them).
    struct KnownFile {
        bool exists = false;
        FileIdentity identity;
        std::uint64_t hash = 0;
    };

    // Replaces the catalogue with the file's entries, after completing a rewrite of the file in
    // place that a kill or a power cut interrupted (see rewritejournal.h). The entries read take
    // the old catalogue's place in one step, so a missing or unreadable file (a FIFO, a device, a
    // directory count as unreadable) leaves it empty (unallocated). Stops at a read error or
    // after maxCatalogueFileBytes, keeping what was read, and stops accepting entries once
    // maxProgramCapacity are read. Sets lastLoad() and known() to what it read.
    const CatalogueLoadReport& load();

    // Reads launcher.cfg as load() does, and takes what it read in place of the catalogue only
    // when the file was complete: read to the end of its data, which ends with a line end (a
    // file that is being written, or was just cut to nothing, usually stops in the middle of a
    // line). Otherwise the catalogue, lastLoad() and known() stay as they were, and the result
    // is false. One read of the file either way.
    bool loadIfComplete();

    // Writes the header and every entry (a null field as an empty one) to launcher.cfg, or to
    // the file it links to where WriteTarget follows the link, through DosTextWriter: the file
    // keeps its permission bits (and its owner, for root), and a rewrite in place goes through a
    // journal. Refused, writing nothing, while lastLoad() did not take every entry of the file
    // (a save would lose the others). After a failure launcher.cfg is left exactly as it was,
    // unless the report says Damaged. A successful save sets known() to what it wrote.
    CatalogueSaveReport save();

    const CatalogueLoadReport& lastLoad() const { return loadReport; }
    const KnownFile& known() const { return knownFile; }

    // True when launcher.cfg on disk is no longer known(): another program replaced or rewrote
    // it with other bytes, or created it where there was none. Told by the file's status where
    // that is certain, else by a hash of its bytes. False when there is no file now, or when it
    // is not a regular file (a save loses nothing on disk then, or refuses).
    bool changedOnDisk() const;

private:
    struct Reading;

    // Reads launcher.cfg apart from the catalogue; complete as loadIfComplete() takes it.
    static Reading read();
    // Puts what was read in place of the catalogue, lastLoad() and known().
    void install(Reading& reading);

    CatalogueLoadReport loadReport;
    KnownFile knownFile;
};

// The process's one, as the catalogue is one.
extern CatalogueFile catalogueFile;

// catalogueFile.load().
void loadConfig();

// catalogueFile.save(), with its report left unread. Whoever must know whether or why a save
// failed, or what became of the file, calls catalogueFile.save() itself and reads its report.
void saveConfig();

#endif
