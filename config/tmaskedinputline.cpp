#include "config/tmaskedinputline.h"

#define Uses_TDrawBuffer
#define Uses_TText
#include <tvision/tv.h>

#include <algorithm>
#include <cstring>

#include <string.h>

namespace {

// The marks of text scrolled out of the field, as the input line draws them (code page 437).
const char rightArrowChar = '\x10';
const char leftArrowChar = '\x11';

} // namespace

TMaskedInputLine::TMaskedInputLine(const TRect& bounds, uint aMaxLen) noexcept
    : TInputLine(bounds, aMaxLen)
{
}

TMaskedInputLine::~TMaskedInputLine()
{
    wipe();
}

void TMaskedInputLine::wipe() noexcept
{
    explicit_bzero(data, size_t(maxLen) + 1);
    curPos = firstPos = selStart = selEnd = 0;
}

int TMaskedInputLine::charsBetween(int from, int to) const noexcept
{
    int chars = 0;
    for (int pos = from; pos < to; ++chars)
        pos += int(std::max<size_t>(TText::next(TStringView(data + pos, size_t(to - pos))), 1));
    return chars;
}

// The input line's own drawing, with a '*' in one cell for every character. Editing and
// scrolling stay the input line's: positions are still bytes of the hidden text.
void TMaskedInputLine::draw()
{
    const int length = int(std::strlen(data));
    const int textCells = std::max(size.x - 2, 0);
    const int first = std::min(firstPos, length);
    const int shown = charsBetween(first, length);

    TColorAttr color = TColorAttr(getColor((state & sfFocused) != 0 ? 2 : 1));
    TDrawBuffer b;
    b.moveChar(0, ' ', color, ushort(size.x));
    if (textCells > 0)
        b.moveChar(1, '*', color, ushort(std::min(shown, textCells)));
    TColorAttr arrowColor = TColorAttr(getColor(4));
    if (shown > textCells)
        b.moveChar(ushort(size.x - 1), rightArrowChar, arrowColor, 1);
    if (first > 0)
        b.moveChar(0, leftArrowChar, arrowColor, 1);
    if ((state & sfSelected) != 0 && selStart < selEnd) {
        int l = selStart > first ? charsBetween(first, selStart) : 0;
        int r = selEnd > first ? std::min(charsBetween(first, selEnd), textCells) : 0;
        if (l < r)
            b.moveChar(ushort(l + 1), 0, TColorAttr(getColor(3)), ushort(r - l));
    }
    writeLine(0, 0, short(size.x), 1, b);
    setCursor(charsBetween(first, std::max(curPos, first)) + 1, 0);
}
