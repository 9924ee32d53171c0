#ifndef ZENTRAVOX_CATALOGUE_CONFIGFILE_H
#define ZENTRAVOX_CATALOGUE_CONFIGFILE_H

#include "fileio/fileidentity.h"

// launcher.cfg, in the current directory: the catalogue's only persistent form. One entry per
// line, "name|command|path", CR LF line ends; lines that are empty, start with '#' or hold fewer
// than two '|' are skipped.
extern const char* const configFileName;

// Bytes of the line buffer, terminating NUL included: a read takes at most 1023 characters, so a
// longer line arrives in pieces, each parsed as a line of its own.
const int maxLineLength = 1024;

// The most of launcher.cfg that one load reads: well above a full catalogue of lines of the
// longest length (20,480 x 1,024 bytes), so only a file that is not a catalogue reaches it.
const long long maxConfigFileBytes = 32LL * 1024 * 1024;

// Replaces the catalogue with the file's entries. The old catalogue is released first, so a
// missing or unreadable file (a FIFO, a device, a directory count as unreadable) leaves it empty
// (unallocated). Stops at a read error or after maxConfigFileBytes, keeping what was read, and
// stops accepting entries once the catalogue is full at MAX_PROGRAM_CAPACITY.
void loadConfig();

// How the last loadConfig went.
struct ConfigLoadReport {
    enum Outcome {
        Complete,        // every entry of the file is in the catalogue (or there was no file)
        TooManyEntries,  // the file holds more entries than the catalogue can
        ReadFailed,      // a read error stopped the load before the end of the file
        TooLarge         // the load stopped at maxConfigFileBytes; the file holds more
    };
    Outcome outcome = Complete;
    // The entries read from the file, those that did not fit included. After ReadFailed or
    // TooLarge the rest of the file may hold more.
    int entriesInFile = 0;
    // The file that was read, as it stood when it was opened; unknown when there was none.
    FileIdentity file;
};
const ConfigLoadReport& lastConfigLoad();

// Writes the header and every entry (a null field as an empty one) to launcher.cfg, or to the
// file it links to, through DosTextWriter: the file keeps its permission bits (and its owner,
// for root). Returns false when anything failed, when launcher.cfg exists but may not be written,
// and when the last load did not take every entry of the file (a save would lose the others);
// lastConfigSave says which. launcher.cfg is then left exactly as it was, unless lastConfigSave
// says it was damaged.
bool saveConfig();

// True when launcher.cfg on disk is no longer what the last load read or the last successful save
// wrote: another program replaced or rewrote it with other bytes, or created it where there was
// none. Told by the file's status where that is certain, else by a hash of its bytes. False when
// there is no file now (a save loses nothing on disk then).
bool configFileChangedSinceLoad();

struct ConfigSaveReport {
    enum Outcome {
        Saved,
        RefusedPartialLoad,  // the last load kept only part of the file; nothing was written
        Failed,              // error says why; the file is unchanged
        Damaged              // rewriting in place failed and the old bytes could not be put back
    };
    Outcome outcome = Saved;
    int error = 0;
};
const ConfigSaveReport& lastConfigSave();

#endif
