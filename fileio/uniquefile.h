#ifndef ZENTRAVOX_FILEIO_UNIQUEFILE_H
#define ZENTRAVOX_FILEIO_UNIQUEFILE_H

#include <string>

// mkstemp for a directory open on dirFd: replaces the trailing "XXXXXX" of name by letters and
// digits that make a name nobody has yet, and creates that file (mode 0600, close-on-exec, never
// through a link). The descriptor, or -1 with errno set.
int createUniqueFileAt(int dirFd, std::string& name);

#endif
