#ifndef ZENTRAVOX_FILEIO_INPLACEREWRITE_H
#define ZENTRAVOX_FILEIO_INPLACEREWRITE_H

#include <string>
#include <string_view>

// Rewriting a file through its own descriptor, for a file that may be written in a directory
// that may not (no temporary file can be made beside it, so it cannot be replaced by a rename).

// The whole content of the regular file open on fd, from its start; false, with errno set, on a
// read error or when it holds more than maxBytes (EFBIG).
bool readWholeFile(int fd, size_t maxBytes, std::string& bytes);

enum class InPlaceResult {
    Written,  // the file holds newBytes and nothing else, on the disk
    Restored, // a step failed (errno tells which); the file holds oldBytes again
    Damaged   // a step failed and so did putting oldBytes back: the file may hold neither
};

// How the rewrite orders its steps.
enum class InPlaceOrder {
    // Writes newBytes over the file from its start, syncs it and cuts it to their length: a kill
    // in between leaves the new bytes followed by the tail of the old ones.
    Plain,
    // For a text that its reader takes up to the first Ctrl-Z, such as launcher.cfg: the file
    // reads as the old or the new text at every step a kill can land between. Shorter new bytes
    // are written with a Ctrl-Z behind them in one write (the rest of the old bytes then count
    // for nothing), and only then is the file cut. Longer ones first get their part beyond the
    // old end written behind a Ctrl-Z (so the old text still ends where it did), then their head
    // up to and over that Ctrl-Z in one write. Linux may stop one write that spans several pages
    // between two of them when the process is killed, so new bytes of more than a page can
    // still be cut inside that write: a journal (rewritejournal.h) completes such a rewrite.
    Readable
};

// Replaces the content of the file open on fd by newBytes, synced to the disk. When any step
// fails the old bytes are written back the same way; errno is the first failure's.
InPlaceResult rewriteInPlace(int fd, std::string_view oldBytes, std::string_view newBytes,
                             InPlaceOrder order = InPlaceOrder::Plain);

#endif
