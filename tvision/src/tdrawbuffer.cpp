#include <tvision/tdrawbuffer.h>

#include <algorithm>
#include <cstring>

#include "platform/tutf8.h"
#include "tscreencell.h"
#include "ttextmodel.h"

namespace {

// One assignment of the whole cell clears its marks with a couple of stores, where clearing the
// array alone becomes a call to memset for every cell.
void setCell(TScreenCell& cell, uint32_t ch, uchar wide, TColorAttr attr) noexcept
{
    cell = TScreenCell{ch, attr != 0 ? attr : cell.attr, wide, {}};
}

// Copies the cell over the range as whole cells, four at a time: std::fill stores it a member at
// a time.
void fillCells(TScreenCell* begin, TScreenCell* end, const TScreenCell& cell) noexcept
{
    for (; end - begin >= 4; begin += 4) {
        std::memcpy(begin, &cell, sizeof(cell));
        std::memcpy(begin + 1, &cell, sizeof(cell));
        std::memcpy(begin + 2, &cell, sizeof(cell));
        std::memcpy(begin + 3, &cell, sizeof(cell));
    }
    for (; begin != end; ++begin)
        std::memcpy(begin, &cell, sizeof(cell));
}

// Draws the printable ASCII at the start of text (at most count bytes) into the cells; returns
// the number drawn.
size_t asciiCells(TScreenCell* cells, const char* text, size_t count, TColorAttr attr) noexcept
{
    size_t n = 0;
    if (attr != 0)
        for (; n < count && uchar(text[n]) - 0x20u < 0x5Fu; ++n)
            cells[n] = TScreenCell{uchar(text[n]), attr, 0, {}};
    else
        for (; n < count && uchar(text[n]) - 0x20u < 0x5Fu; ++n)
            setCell(cells[n], uchar(text[n]), 0, 0);
    return n;
}

// A mark that no longer fits in the cell is left out.
void addMark(TScreenCell& cell, uint32_t mark) noexcept
{
    size_t used = cellMarks(cell).size();
    if (used + size_t(utf8Length(mark)) <= sizeof(cell.marks))
        encodeUtf8(mark, cell.marks + used);
}

// The cell of the character that ends just before x (the first half of a wide one); null at
// indent.
TScreenCell* cellBefore(TScreenCell* data, size_t indent, size_t x) noexcept
{
    if (x <= indent)
        return nullptr;
    if (data[x - 1].wide == 2 && x - 1 > indent)
        return &data[x - 2];
    return &data[x - 1];
}

// Draws the text into the cells from indent up to limit, skipping its first begin cells;
// returns the column after the last cell written. A combining mark joins the character drawn
// before it: previous, for one at the start of the text (null: it stands alone, over a blank).
size_t drawText(TScreenCell* data, size_t indent, size_t limit, TStringView str, TColorAttr attr,
                size_t begin, TScreenCell* previous) noexcept
{
    size_t x = indent;
    size_t skipped = 0; // cells of the text skipped so far
    size_t i = 0;
    TScreenCell* last = previous; // where a combining mark goes; null: nowhere
    while (i < str.size()) {
        if (skipped >= begin) {
            // Printable ASCII, most text, needs no decoding.
            size_t ascii = asciiCells(data + x, str.data() + i,
                                      std::min(str.size() - i, x < limit ? limit - x : 0), attr);
            if (ascii > 0) {
                i += ascii;
                x += ascii;
                last = &data[x - 1];
            }
            if (i >= str.size())
                break;
        }
        ttextmodel::Char c = ttextmodel::decode(str.data() + i, str.size() - i);
        bool alone = c.width == 0 && i == 0 && previous == nullptr;
        i += c.bytes;
        if (c.width == 0 && !alone) {
            if (last != nullptr)
                addMark(*last, c.codePoint);
            continue;
        }
        if (x >= limit)
            break;
        size_t cells = alone ? 1 : c.width;
        if (skipped < begin) {
            skipped += cells;
            last = nullptr;
            // A wide character cut by the start shows its visible half as a blank.
            if (skipped > begin)
                setCell(data[x++], ' ', 0, attr);
            continue;
        }
        if (cells == 2 && x + 1 >= limit) {
            // No room for both halves: a blank keeps the cell count.
            setCell(data[x++], ' ', 0, attr);
            break;
        }
        last = &data[x];
        if (alone) {
            setCell(data[x++], ' ', 0, attr);
            addMark(*last, c.codePoint);
        } else if (cells == 2) {
            setCell(data[x++], c.codePoint, 1, attr);
            setCell(data[x++], c.codePoint, 2, attr);
        } else
            setCell(data[x++], c.codePoint, 0, attr);
    }
    return x;
}

} // namespace

// Setting up every cell of a buffer as wide as the widest view costs more than most draws; what a
// view writes it fills first.
TDrawBuffer::TDrawBuffer() noexcept {}

void TDrawBuffer::moveChar(ushort indent, char c, TColorAttr attr, ushort count) noexcept
{
    TScreenCell* begin = data + std::min<size_t>(indent, maxViewWidth);
    TScreenCell* end = data + std::min<size_t>(size_t(indent) + count, maxViewWidth);
    uint32_t glyph = ttextmodel::cp437ToUnicode(uchar(c));
    if (c != 0 && attr != 0)
        fillCells(begin, end, TScreenCell{glyph, attr, 0, {}});
    else if (c != 0)
        for (TScreenCell* cell = begin; cell != end; ++cell)
            setCell(*cell, glyph, 0, 0);
    else if (attr != 0)
        for (TScreenCell* cell = begin; cell != end; ++cell)
            cell->attr = attr;
}

ushort TDrawBuffer::moveStr(ushort indent, TStringView str, TColorAttr attr) noexcept
{
    return moveStr(indent, str, attr, maxViewWidth, 0);
}

ushort TDrawBuffer::moveStr(ushort indent, TStringView str, TColorAttr attr, ushort width,
                            ushort begin) noexcept
{
    size_t limit = std::min<size_t>(size_t(indent) + width, maxViewWidth);
    if (indent >= limit)
        return 0;
    return ushort(drawText(data, indent, limit, str, attr, begin, nullptr) - indent);
}

ushort TDrawBuffer::moveCStr(ushort indent, TStringView str, TAttrPair attrs) noexcept
{
    TColorAttr normal = TColorAttr(attrs & 0xFF);
    TColorAttr highlight = TColorAttr(attrs >> 8);
    bool highlighted = false;
    size_t x = indent;
    size_t start = 0;
    // Each run between two '~' is written in one attribute; a combining mark after a '~' is
    // drawn over the character before it.
    for (size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == '~') {
            if (x >= size_t(maxViewWidth))
                break;
            x = drawText(data, x, maxViewWidth, str.substr(start, i - start),
                         highlighted ? highlight : normal, 0, cellBefore(data, indent, x));
            highlighted = !highlighted;
            start = i + 1;
        }
    }
    return ushort(x - indent);
}

void TDrawBuffer::moveBuf(ushort indent, const void* source, TColorAttr attr, ushort count) noexcept
{
    if (source == nullptr)
        return;
    moveStr(indent, TStringView(static_cast<const char*>(source), count), attr);
}

void TDrawBuffer::putAttribute(ushort indent, TColorAttr attr) noexcept
{
    if (indent < maxViewWidth)
        data[indent].attr = attr;
}

void TDrawBuffer::putChar(ushort indent, uchar c) noexcept
{
    if (indent < maxViewWidth)
        setCell(data[indent], ttextmodel::cp437ToUnicode(c), 0, 0);
}
