/*
 * Holds an integer pair with component-wise arithmetic and equality, so {12, 7} - {10, 5} gives
 * {2, 2}.
 */
#ifndef TVISION_TPOINT_H
#define TVISION_TPOINT_H

class TPoint {
public:
    TPoint& operator+=(const TPoint& adder) noexcept
    {
        x += adder.x;
        y += adder.y;
        return *this;
    }
    TPoint& operator-=(const TPoint& subber) noexcept
    {
        x -= subber.x;
        y -= subber.y;
        return *this;
    }
    friend TPoint operator-(const TPoint& one, const TPoint& two) noexcept
    {
        return {one.x - two.x, one.y - two.y};
    }
    friend TPoint operator+(const TPoint& one, const TPoint& two) noexcept
    {
        return {one.x + two.x, one.y + two.y};
    }
    friend bool operator==(const TPoint& one, const TPoint& two) noexcept
    {
        return one.x == two.x && one.y == two.y;
    }
    friend bool operator!=(const TPoint& one, const TPoint& two) noexcept { return !(one == two); }

    /* Without a constructor, a plain local TPoint starts with indeterminate values, while TPoint{}
       is zeroed. The braced returns above rely on this aggregate form and on x coming first. */
    int x, y;
};

#endif
