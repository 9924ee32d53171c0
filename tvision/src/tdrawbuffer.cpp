#include <tvision/tdrawbuffer.h>

#include <algorithm>

#include "ttextmodel.h"

namespace {

void setCell(TScreenCell& cell, uint32_t ch, uchar wide, TColorAttr attr) noexcept
{
    cell.ch = ch;
    cell.wide = wide;
    if (attr != 0)
        cell.attr = attr;
}

} // namespace

TDrawBuffer::TDrawBuffer() noexcept
{
    for (TScreenCell& cell : data)
        cell = TScreenCell{' ', 0, 0};
}

void TDrawBuffer::moveChar(ushort indent, char c, TColorAttr attr, ushort count) noexcept
{
    TScreenCell* begin = data + std::min<size_t>(indent, maxViewWidth);
    TScreenCell* end = data + std::min<size_t>(size_t(indent) + count, maxViewWidth);
    uint32_t glyph = ttextmodel::cp437ToUnicode(uchar(c));
    if (c != 0 && attr != 0)
        std::fill(begin, end, TScreenCell{glyph, attr, 0});
    else if (c != 0)
        for (TScreenCell* cell = begin; cell != end; ++cell) {
            cell->ch = glyph;
            cell->wide = 0;
        }
    else if (attr != 0)
        for (TScreenCell* cell = begin; cell != end; ++cell)
            cell->attr = attr;
}

ushort TDrawBuffer::moveStr(ushort indent, TStringView str, TColorAttr attr) noexcept
{
    return moveStr(indent, str, attr, maxViewWidth, 0);
}

ushort TDrawBuffer::moveStr(ushort indent, TStringView str, TColorAttr attr, ushort width, ushort begin) noexcept
{
    size_t limit = size_t(indent) + width;
    if (limit > size_t(maxViewWidth))
        limit = maxViewWidth;
    size_t x = indent;
    size_t skipped = 0; // cells of the text skipped so far
    size_t i = 0;
    while (i < str.size() && x < limit) {
        if (skipped >= begin) {
            // Printable ASCII, most text, needs no decoding.
            for (; i < str.size() && x < limit; ++i, ++x) {
                uchar byte = uchar(str[i]);
                if (byte < 0x20 || byte >= 0x7F)
                    break;
                setCell(data[x], byte, 0, attr);
            }
            if (i >= str.size() || x >= limit)
                break;
        }
        ttextmodel::Char c = ttextmodel::decode(str.data() + i, str.size() - i);
        i += c.bytes;
        if (skipped < begin) {
            skipped += c.width;
            // A wide character cut by the start shows its visible half as a blank.
            if (skipped > begin)
                setCell(data[x++], ' ', 0, attr);
            continue;
        }
        if (c.width == 2) {
            if (x + 1 >= limit) {
                // No room for both halves: a blank keeps the cell count.
                setCell(data[x++], ' ', 0, attr);
                break;
            }
            setCell(data[x++], c.codePoint, 1, attr);
            setCell(data[x++], c.codePoint, 2, attr);
        } else
            setCell(data[x++], c.codePoint, 0, attr);
    }
    return ushort(x - indent);
}

ushort TDrawBuffer::moveCStr(ushort indent, TStringView str, TAttrPair attrs) noexcept
{
    TColorAttr normal = TColorAttr(attrs & 0xFF);
    TColorAttr highlight = TColorAttr(attrs >> 8);
    bool highlighted = false;
    size_t x = indent;
    size_t start = 0;
    // Each run between two '~' is written in one attribute.
    for (size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == '~') {
            if (x >= size_t(maxViewWidth))
                break;
            x += moveStr(ushort(x), str.substr(start, i - start), highlighted ? highlight : normal);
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
    if (indent < maxViewWidth) {
        data[indent].ch = ttextmodel::cp437ToUnicode(c);
        data[indent].wide = 0;
    }
}
