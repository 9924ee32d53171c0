#ifndef ZENTRAVOX_FILEIO_FILEIDENTITY_H
#define ZENTRAVOX_FILEIO_FILEIDENTITY_H

#include <ctime>

#include <sys/stat.h>
#include <sys/types.h>

// Which file a name led to when it was read, and how that file stood then: enough to tell later,
// from a stat alone, whether the file may have changed since.
struct FileIdentity {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    timespec takenAt{}; // the clock when the identity was taken
};

// The identity of the file that info describes, taken now.
FileIdentity identityOf(const struct stat& info);

// True when info describes the same file as identity, unchanged as far as its status tells.
// A file changed within the tick of the file system's clock in which identity was taken can keep
// every time stamp, so that is trusted only for a file whose last change lay well before that
// moment; false for an unknown identity.
bool unchangedSince(const FileIdentity& identity, const struct stat& info);

#endif
