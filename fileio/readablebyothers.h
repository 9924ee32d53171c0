#ifndef ZENTRAVOX_FILEIO_READABLEBYOTHERS_H
#define ZENTRAVOX_FILEIO_READABLEBYOTHERS_H

#include <sys/types.h>

// True when path names a regular file (or a link to one) whose group or others may read it
// (mode & 044); mode is then its permission bits. False for a file of its owner's alone, and for
// one that is missing or cannot be looked at.
bool readableByOthers(const char* path, mode_t& mode);

#endif
