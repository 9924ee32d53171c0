#ifndef TVISION_SRC_TSCREENCELL_H
#define TVISION_SRC_TSCREENCELL_H

#include <cstring>
#include <string_view>

#include <tvision/tdrawbuffer.h>

// Whether two cells show the same: what the screen and the drivers compare to send only what
// changed.
inline bool sameCell(const TScreenCell& a, const TScreenCell& b) noexcept
{
    return a.ch == b.ch && a.attr == b.attr && a.wide == b.wide &&
           std::memcmp(a.marks, b.marks, sizeof(a.marks)) == 0;
}

// The UTF-8 of the combining marks drawn over the cell's character.
inline std::string_view cellMarks(const TScreenCell& cell) noexcept
{
    size_t length = 0;
    while (length < sizeof(cell.marks) && cell.marks[length] != '\0')
        ++length;
    return std::string_view(cell.marks, length);
}

#endif
