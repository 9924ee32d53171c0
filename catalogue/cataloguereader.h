#ifndef ZENTRAVOX_CATALOGUE_CATALOGUEREADER_H
#define ZENTRAVOX_CATALOGUE_CATALOGUEREADER_H

#include <memory>

#include "fileio/dostextreader.h"

// One read of launcher.cfg, as the launcher takes it. A read takes a line up to its line end, or
// at most maxLineLength - 1 characters of it: a longer line arrives as several reads, each of
// them parsed as a line of its own.
struct CatalogueLine {
    enum Kind {
        Empty,
        Comment,         // begins with '#'
        Entry,           // holds two '|' or more: name, command and path are set
        TooFewSeparators // anything else; skipped
    };
    Kind kind = Empty;
    int lineNumber = 0;         // the line of the file the read comes from, counted from 1
    bool continuesLine = false; // a second or later read of a line longer than one read
    // The read held a NUL byte, which ends its text: the launcher never sees what follows it.
    bool heldNul = false;
    // The text of the read, up to its line end or its first NUL: valid until the next read, and
    // cut into the fields for an Entry.
    const char* text = nullptr;
    // For an Entry, the fields, in the reader's buffer: valid until the next read.
    const char* name = nullptr;
    const char* command = nullptr;
    const char* path = nullptr;
};

// Reads launcher.cfg read by read, with the MS-DOS text rules of DosTextReader.
class CatalogueReader {
public:
    CatalogueReader();
    // False when the file cannot be opened for reading or is no regular file. At most
    // maxCatalogueFileBytes of it are read.
    bool open(const char* fileName);
    // The next read; false at the end of the data or on a read error.
    bool next(CatalogueLine& line);
    // True once reading failed; what was read before stays valid.
    bool failed() const { return file.failed(); }
    // True once the data stopped at maxCatalogueFileBytes while the file held more.
    bool truncated() const { return file.truncated(); }
    // The file open() opened, as it stood then.
    const FileIdentity& identity() const { return file.identity(); }
    // A hash of the bytes read so far (see DosTextReader::contentHash).
    std::uint64_t contentHash() const { return file.contentHash(); }
    // True when the last read ended with a line end (and before the first read).
    bool atLineStart() const { return lineStart; }

private:
    DosTextReader file;
    std::unique_ptr<char[]> buffer;
    int lineNumber = 0;
    bool lineStart = true;
};

#endif
