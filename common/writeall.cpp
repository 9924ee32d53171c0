/*
 * Repeats write(2) until nothing is left; a write that takes no bytes counts as a failure, not as
 * a retry.
 */
#include "common/writeall.h"

#include <cerrno>

#include <unistd.h>

bool writeAll(int fd, const char* data, std::size_t size) noexcept
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}
