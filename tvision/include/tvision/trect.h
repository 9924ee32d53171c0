#ifndef TVISION_TRECT_H
#define TVISION_TRECT_H

#include <tvision/tpoint.h>
#include <tvision/ttypes.h>

// A rectangle: a is the top left corner, b the bottom right one, exclusive.
class TRect {
public:
    TRect(int ax, int ay, int bx, int by) noexcept;
    TRect(TPoint p1, TPoint p2) noexcept;
    TRect() noexcept;

    TRect& move(int aDX, int aDY) noexcept;
    TRect& grow(int aDX, int aDY) noexcept;
    TRect& intersect(const TRect& r) noexcept;
    TRect& Union(const TRect& r) noexcept;
    Boolean contains(const TPoint& p) const noexcept;
    Boolean operator==(const TRect& r) const noexcept;
    Boolean operator!=(const TRect& r) const noexcept;
    Boolean isEmpty() noexcept;

    TPoint a, b;
};

#endif
