/*
 * Names and locks a save's temporary file, and sweeps up those that dead saves left behind. The
 * sweep takes an owner from each file name, then opens and tests only the names that match before
 * it unlinks them. It relies on the pid that temporaryTemplate writes and the lock that
 * holdTemporary takes, so these must change together.
 */
#include "fileio/staletemporaries.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t uniqueSuffixLength = 6;

// The six letters and digits that mkstemp puts in place of XXXXXX, at the end of name.
bool endsInUniqueSuffix(const std::string& name, size_t from)
{
    if (name.size() != from + uniqueSuffixLength)
        return false;
    for (size_t i = from; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// The process number in ".<baseName>.<pid>.XXXXXX"; 0 for the older ".<baseName>.XXXXXX";
// -1 for any other name.
long temporaryOwner(const std::string& name, const std::string& prefix)
{
    if (name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    // Six digits alone, as in ".x.123456", count as the suffix and not as a pid.
    if (endsInUniqueSuffix(name, prefix.size()))
        return 0;
    size_t digitsEnd = prefix.size();
    while (digitsEnd < name.size() && std::isdigit(static_cast<unsigned char>(name[digitsEnd])))
        ++digitsEnd;
    // With prefix ".x.", the name ".x.4711.aB3dE9" has digitsEnd at 7, and the suffix starts at 8.
    // At most nine digits keeps the number within a 32-bit pid_t.
    if (digitsEnd == prefix.size() || digitsEnd - prefix.size() > 9 || digitsEnd >= name.size() ||
        name[digitsEnd] != '.' || !endsInUniqueSuffix(name, digitsEnd + 1))
        return -1;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    // A pid of 0 would pass for the older pattern, so it is refused.
    return pid > 0 ? pid : -1;
}

bool processGone(long pid)
{
    // Signal 0 only probes. EPERM means the process exists under another user, so only ESRCH
    // counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A lock that can be taken is held by no process; it goes with the descriptor.
bool nobodyHolds(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

bool isStale(int dirFd, const char* name, long owner, std::time_t now)
{
    // O_NOFOLLOW makes a symbolic link fail here, and O_NONBLOCK keeps a FIFO without a writer
    // from hanging the sweep.
    int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    bool old = info.st_mtime < now - staleAfterSeconds;
    if (owner == 0)
        stale = stale && old;
    else
        stale = stale && nobodyHolds(fd) && (old || processGone(owner));
    ::close(fd);
    return stale;
}

} // namespace

std::string temporaryTemplate(const std::string& baseName)
{
    return "." + baseName + "." + std::to_string(long(::getpid())) + ".XXXXXX";
}

void holdTemporary(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB);
}

void removeStaleTemporaries(const std::string& directory, const std::string& baseName)
{
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    const std::string prefix = "." + baseName + ".";
    const std::time_t now = std::time(nullptr);
    while (struct dirent* entry = ::readdir(dir)) {
        long owner = temporaryOwner(entry->d_name, prefix);
        if (owner >= 0 && isStale(::dirfd(dir), entry->d_name, owner, now))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}
