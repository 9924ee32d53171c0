/*
 * Opens without blocking, judges the type through the open descriptor, and only then switches
 * blocking back on. Because the descriptor is judged and not the name, the file that was checked
 * is the one handed out.
 */
#include "fileio/regularfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openNonBlocking(int dirFd, const char* name, int flags)
{
    int fd;
    do
        fd = ::openat(dirFd, name, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 for a regular file, otherwise the errno that tells why it is refused.
int refusalFor(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (S_ISREG(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
}

void closeKeepingErrno(int fd)
{
    int saved = errno;
    ::close(fd);
    errno = saved;
}

} // namespace

int openRegularFile(const char* name, int flags)
{
    return openRegularFileAt(AT_FDCWD, name, flags);
}

int openRegularFileAt(int dirFd, const char* name, int flags)
{
    int fd = openNonBlocking(dirFd, name, flags);
    if (fd < 0)
        return -1;
    int refusal = refusalFor(fd);
    // Only a regular file gets this far; its other status flags are kept.
    if (refusal == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = errno;
    if (refusal != 0) {
        errno = refusal;
        // close() may change errno, so the refusal is carried past it.
        closeKeepingErrno(fd);
        return -1;
    }
    return fd;
}
