/*
 * Scans one directory for leftovers of interrupted saves: a name check picks the candidates, then
 * the file's type, owner and age decide whether it is unlinked. Failures along the way are passed
 * over silently, so a leftover may simply stay for a later call.
 */
#include "common/staletemporaries.h"

#include <cctype>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t uniqueSuffixLength = 6;

// ".<baseName>." followed by the six letters and digits that mkstemp puts in place of XXXXXX.
bool isTemporaryName(const std::string& name, const std::string& prefix)
{
    // For "launcher.cfg" the prefix ".launcher.cfg." has 14 characters, so only names of exactly
    // 20 can match.
    if (name.size() != prefix.size() + uniqueSuffixLength || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool isOwnStaleFile(int dirFd, const char* name, std::time_t now)
{
    struct stat info {};
    // Looks at a symbolic link itself, not its target, so a link fails the regular-file test.
    if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           info.st_mtime < now - staleAfterSeconds;
}

} // namespace

void removeStaleTemporaries(const std::string& directory, const std::string& baseName)
{
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    const std::string prefix = "." + baseName + ".";
    const std::time_t now = std::time(nullptr);
    while (struct dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, prefix) && isOwnStaleFile(::dirfd(dir), entry->d_name, now))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}
