#ifndef ZENTRAVOX_FILEIO_WRITEALL_H
#define ZENTRAVOX_FILEIO_WRITEALL_H

#include <cstddef>

// Writes all size bytes of data to the descriptor fd, going on after a partial write, after a
// signal interrupted the call, and, on a descriptor left non-blocking, after it was full (it
// waits until it takes more). False when a write failed (errno tells why). Uses only write(2)
// and poll(2), so a signal handler may call it.
bool writeAll(int fd, const char* data, std::size_t size) noexcept;

#endif
