#ifndef ZENTRAVOX_FILEIO_READRETRYING_H
#define ZENTRAVOX_FILEIO_READRETRYING_H

#include <cstddef>
#include <sys/types.h>

// read(2) and pread(2), called again when a signal interrupted them before a byte came, so that
// no caller mistakes EINTR for an error. The result is the call's: the bytes read, 0 at the end,
// or -1 with errno set.
ssize_t readRetrying(int fd, void* buffer, std::size_t size) noexcept;
ssize_t preadRetrying(int fd, void* buffer, std::size_t size, off_t offset) noexcept;

#endif
