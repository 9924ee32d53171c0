/*
 * Judges by the mode bits and the effective IDs, using the first class that matches: an owner
 * without the write bit is refused even when group or others have it.
 */
#include "fileio/filepermission.h"

#include <vector>

#include <unistd.h>

namespace {

bool isInGroup(gid_t group)
{
    // The effective group is compared separately, because getgroups need not list it.
    if (group == ::getegid())
        return true;
    int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    count = ::getgroups(count, groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[size_t(i)] == group)
            return true;
    return false;
}

} // namespace

bool permissionBitsAllowWriting(const struct stat& info)
{
    const uid_t user = ::geteuid();
    if (user == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == user)
        return (info.st_mode & S_IWUSR) != 0;
    if (isInGroup(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}
