#include "fileio/writeall.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace {

// A descriptor left non-blocking (O_NONBLOCK is shared by every process that holds the same
// open terminal) refuses what does not fit at once: wait until it takes more, as a blocking
// write would have. False when it never will (errno as poll or the descriptor left it).
bool waitUntilWritable(int fd) noexcept
{
    pollfd watched{fd, POLLOUT, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, -1);
    while (ready < 0 && errno == EINTR);
    if (ready > 0 && (watched.revents & POLLOUT) == 0)
        errno = EAGAIN;
    return ready > 0 && (watched.revents & POLLOUT) != 0;
}

} // namespace

bool writeAll(int fd, const char* data, std::size_t size) noexcept
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitUntilWritable(fd))
                return false;
            continue;
        }
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}
