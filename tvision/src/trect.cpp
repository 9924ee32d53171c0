/*
 * Does arithmetic on half-open rectangles: a is the first point inside, b lies just past the last
 * one. The methods that change a rectangle work in place and return it, so calls can be chained.
 */
#include <tvision/trect.h>

#include <algorithm>

TRect::TRect(int ax, int ay, int bx, int by) noexcept : a{ax, ay}, b{bx, by} {}

TRect::TRect(TPoint p1, TPoint p2) noexcept : a(p1), b(p2) {}

TRect::TRect() noexcept : a{0, 0}, b{0, 0} {}

TRect& TRect::move(int aDX, int aDY) noexcept
{
    a.x += aDX;
    a.y += aDY;
    b.x += aDX;
    b.y += aDY;
    return *this;
}

TRect& TRect::grow(int aDX, int aDY) noexcept
{
    a.x -= aDX;
    a.y -= aDY;
    b.x += aDX;
    b.y += aDY;
    return *this;
}

// Rectangles that do not meet give an empty result: x ranges 0 to 5 and 8 to 10 leave a.x = 8 and
// b.x = 5, which isEmpty reports.
TRect& TRect::intersect(const TRect& r) noexcept
{
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
}

TRect& TRect::Union(const TRect& r) noexcept
{
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
}

Boolean TRect::contains(const TPoint& p) const noexcept
{
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
}

Boolean TRect::operator==(const TRect& r) const noexcept
{
    return a == r.a && b == r.b;
}

Boolean TRect::operator!=(const TRect& r) const noexcept
{
    return !(*this == r);
}

Boolean TRect::isEmpty() noexcept
{
    return a.x >= b.x || a.y >= b.y;
}
