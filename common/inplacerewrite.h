#ifndef ZENTRAVOX_COMMON_INPLACEREWRITE_H
#define ZENTRAVOX_COMMON_INPLACEREWRITE_H

#include <string>
#include <string_view>

// Rewriting a file through its own descriptor, for a file that may be written in a directory
// that may not (no temporary file can be made beside it, so it cannot be replaced by a rename).

// The whole content of the regular file open on fd, from its start; false, with errno set, on a
// read error or when it holds more than maxBytes (EFBIG).
bool readWholeFile(int fd, size_t maxBytes, std::string& bytes);

enum class InPlaceResult {
    Written,   // the file holds newBytes and nothing else, on the disk
    Restored,  // a step failed (errno tells which); the file holds oldBytes again
    Damaged    // a step failed and so did putting oldBytes back: the file may hold neither
};

// Writes newBytes over the file from its start, syncs it and cuts it to their length. Until the
// cut the file is never shorter than the longer of the two versions. When any step fails the old
// bytes are written back the same way; errno is the first failure's.
InPlaceResult rewriteInPlace(int fd, std::string_view oldBytes, std::string_view newBytes);

#endif
