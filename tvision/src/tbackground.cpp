/*
 * Fills a view with one pattern character in a single colour: draw builds one row, and writeLine
 * repeats it over the whole height.
 */
#include <tvision/tbackground.h>

#define cpBackground "\x01"

TBackground::TBackground(const TRect& bounds, char aPattern) noexcept
    : TView(bounds), pattern(aPattern)
{
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw()
{
    TDrawBuffer b;
    b.moveChar(0, pattern, TColorAttr(getColor(0x01)), ushort(size.x));
    writeLine(0, 0, short(size.x), short(size.y), b);
}

TPalette& TBackground::getPalette() const
{
    static TPalette palette(cpBackground, sizeof(cpBackground) - 1);
    return palette;
}
