/*
 * Repeats only a call that was interrupted before moving any byte; a short count is returned as it
 * is, so callers wanting more must loop.
 */
#include "fileio/readretrying.h"

#include <cerrno>
#include <unistd.h>

ssize_t readRetrying(int fd, void* buffer, std::size_t size) noexcept
{
    ssize_t got;
    do
        got = ::read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t preadRetrying(int fd, void* buffer, std::size_t size, off_t offset) noexcept
{
    ssize_t got;
    do
        got = ::pread(fd, buffer, size, offset);
    while (got < 0 && errno == EINTR);
    return got;
}
