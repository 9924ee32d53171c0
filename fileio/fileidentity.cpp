#include "fileio/fileidentity.h"

namespace {

// Time stamps come from a coarse clock (a tick of some milliseconds, two seconds on FAT), so a
// change less than this long before the identity was taken might not show in them.
const time_t settleSeconds = 2;

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FileIdentity identityOf(const struct stat& info)
{
    FileIdentity identity;
    identity.known = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modified = info.st_mtim;
    identity.changed = info.st_ctim;
    clock_gettime(CLOCK_REALTIME, &identity.takenAt);
    return identity;
}

bool unchangedSince(const FileIdentity& identity, const struct stat& info)
{
    // Any write changes the status change time, which no one can set by hand.
    bool settled = identity.changed.tv_sec + settleSeconds <= identity.takenAt.tv_sec;
    return identity.known && settled && identity.device == info.st_dev &&
           identity.inode == info.st_ino && identity.size == info.st_size &&
           sameTime(identity.modified, info.st_mtim) && sameTime(identity.changed, info.st_ctim);
}
