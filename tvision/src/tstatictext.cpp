#include <tvision/tstatictext.h>

#include <algorithm>
#include <cstring>

#include <tvision/ttext.h>
#include <tvision/util.h>

// Palette: 1 text.
static const char cpStaticText[] = "\x06";

// getText hands out at most this many bytes of the text (and a NUL).
static const size_t maxStaticText = 255;

TStaticText::TStaticText(const TRect& bounds, TStringView aText) noexcept
    : TView(bounds), text(newStr(aText))
{
    growMode |= gfFixed;
}

TStaticText::~TStaticText()
{
    delete[] text;
}

namespace {

// Lays the text out line by line: a line feed ends a line (a second line feed straight after it
// belongs to the same break), a byte 3 at the start of a line centres it until the next line
// feed, and a line too wide for the view breaks at its last blank, or inside a word wider than
// the whole line. Widths are cells: a UTF-8 character takes its cell width, any other byte one.
class StaticTextLayout {
public:
    StaticTextLayout(const char* text, int aWidth)
        : s(text), l(int(std::strlen(text))), width(aWidth)
    {
    }

    bool atEnd() const { return p >= l; }

    // The next row: its first byte, its byte count and the column it starts at.
    void nextRow(int& start, int& count, int& column)
    {
        if (s[p] == 3) {
            center = true;
            ++p;
        }
        int i = p;
        int lastWordStart;
        do {
            lastWordStart = p;
            while (p < l && s[p] == ' ')
                ++p;
            while (p < l && s[p] != ' ' && s[p] != '\n')
                ++p;
        } while (p < l && cells(i, p) < width && s[p] != '\n');
        if (cells(i, p) > width)
            p = lastWordStart > i ? lastWordStart : characterBoundary(i);
        start = i;
        count = p - i;
        column = center ? (width - cells(i, p)) / 2 : 0;
        while (p < l && s[p] == ' ')
            ++p;
        if (p < l && s[p] == '\n') {
            center = false;
            ++p;
            if (p < l && s[p] == '\n')
                ++p;
        }
    }

private:
    int cells(int from, int to) const { return strwidth(TStringView(s + from, size_t(to - from))); }

    // A forced break inside a word: after the last whole character that fits the width (at
    // least one, so that every row takes something).
    int characterBoundary(int from) const
    {
        int q = from;
        while (q < l) {
            int n = std::max(int(TText::next(TStringView(s + q, size_t(l - q)))), 1);
            if (q > from && cells(from, q + n) > width)
                break;
            q += n;
        }
        return q;
    }

    const char* s;
    int l;
    int width;
    int p = 0;
    bool center = false;
};

} // namespace

void TStaticText::draw()
{
    TColorAttr color = TColorAttr(getColor(1));
    char s[maxStaticText + 1];
    getText(s);
    StaticTextLayout layout(s, size.x);
    TDrawBuffer b;
    for (int y = 0; y < size.y; y++) {
        b.moveChar(0, ' ', color, ushort(size.x));
        if (!layout.atEnd()) {
            int start, count, column;
            layout.nextRow(start, count, column);
            if (count > 0)
                b.moveBuf(ushort(column), s + start, color, ushort(count));
        }
        writeLine(0, short(y), short(size.x), 1, b);
    }
}

TPalette& TStaticText::getPalette() const
{
    static TPalette palette(cpStaticText, sizeof(cpStaticText) - 1);
    return palette;
}

void TStaticText::getText(char* s)
{
    if (text == nullptr) {
        *s = '\0';
        return;
    }
    // Whole characters only: a UTF-8 sequence that the limit would cut is left out.
    size_t length = std::strlen(text), n = 0;
    while (n < length) {
        size_t after = n + std::max<size_t>(TText::next(TStringView(text + n, length - n)), 1);
        if (after > maxStaticText)
            break;
        n = after;
    }
    std::memcpy(s, text, n);
    s[n] = '\0';
}
