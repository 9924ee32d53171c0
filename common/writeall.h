#ifndef ZENTRAVOX_COMMON_WRITEALL_H
#define ZENTRAVOX_COMMON_WRITEALL_H

#include <cstddef>

// Writes all size bytes of data to the descriptor fd, going on after a partial write and after
// a signal interrupted the call. False when a write failed (errno tells why). Uses only write(2),
// so a signal handler may call it.
bool writeAll(int fd, const char* data, std::size_t size) noexcept;

#endif
