#ifndef TVISION_SRC_TSCREENCELL_H
#define TVISION_SRC_TSCREENCELL_H

#include <tvision/tdrawbuffer.h>

// Whether two cells show the same: what the screen and the drivers compare to send only what
// changed.
inline bool sameCell(const TScreenCell& a, const TScreenCell& b) noexcept
{
    return a.ch == b.ch && a.attr == b.attr && a.wide == b.wide;
}

#endif
