#ifndef ZENTRAVOX_FILEIO_FILEPERMISSION_H
#define ZENTRAVOX_FILEIO_FILEPERMISSION_H

#include <sys/stat.h>

// Whether the file's permission bits let this process write it: the owner's bit for its owner,
// the group's bit for a member of its group, the others' bit for everyone else. Root, whom the
// system lets write anything, is held to the bits too: a file nobody may write (mode 0444) counts
// as read-only for root, one that anybody may write does not. This is what protects a file that
// staff made read-only, whoever runs the launcher.
bool permissionBitsAllowWriting(const struct stat& info);

#endif
