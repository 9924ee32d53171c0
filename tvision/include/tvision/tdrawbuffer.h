#ifndef TVISION_TDRAWBUFFER_H
#define TVISION_TDRAWBUFFER_H

#include <tvision/tstringview.h>
#include <tvision/ttypes.h>
#include <tvision/tviewflags.h>

// One character cell of the screen. Text is bytes: a valid UTF-8 sequence shows as its character,
// every other byte as its glyph in code page 437 (so the framework's frames and the byte 179 draw
// as line characters). A double-width character takes its cell and the next, which is marked as
// its trailing half. Combining marks take no cell: they are drawn over the character before them,
// as many as marks holds (the first half of a wide character holds them).
struct TScreenCell {
    uint32_t ch; // the Unicode code point shown
    TColorAttr attr;
    uchar wide;     // 0: an ordinary cell; 1: first half of a wide character; 2: its second half
    char marks[10]; // the UTF-8 of the combining marks over ch, the unused bytes 0
};

// As in the framework, a new buffer's cells are undefined: a view fills every cell it writes.
class TDrawBuffer {
public:
    TDrawBuffer() noexcept;

    // count copies of the byte c from indent; an attribute of 0 leaves the attributes, a c of 0
    // leaves the characters.
    void moveChar(ushort indent, char c, TColorAttr attr, ushort count) noexcept;
    // The text, from indent; returns the number of cells written. An attr of 0 keeps the attributes.
    ushort moveStr(ushort indent, TStringView str, TColorAttr attr) noexcept;
    // Like moveStr, at most width cells, skipping the first begin cells of the text.
    ushort moveStr(ushort indent, TStringView str, TColorAttr attr, ushort width,
                   ushort begin = 0) noexcept;
    // The text with '~' switching between the low (normal) and the high (highlighted) attribute.
    ushort moveCStr(ushort indent, TStringView str, TAttrPair attrs) noexcept;
    // count bytes of source, each shown as the text model says, in attr (0 keeps the attributes).
    void moveBuf(ushort indent, const void* source, TColorAttr attr, ushort count) noexcept;
    void putAttribute(ushort indent, TColorAttr attr) noexcept;
    void putChar(ushort indent, uchar c) noexcept;

    TScreenCell data[maxViewWidth];
};

#endif
