#ifndef TVISION_SRC_PLATFORM_TASCIIFALLBACK_H
#define TVISION_SRC_PLATFORM_TASCIIFALLBACK_H

#include <cstdint>

// The printable ASCII character that stands in for a code point on a terminal that takes nothing
// but ASCII (and has no line-drawing character for it): lines as '-', '|' and '+', arrows as
// '<', '>', '^' and 'v', blocks and shades as '#', accented letters as their letter; '?' for
// what has none.
char asciiFallback(uint32_t ch) noexcept;

#endif
