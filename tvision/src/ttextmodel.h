#ifndef TVISION_SRC_TTEXTMODEL_H
#define TVISION_SRC_TTEXTMODEL_H

#include <cstddef>
#include <cstdint>

#include <tvision/ttypes.h>

// How bytes become screen characters. A valid UTF-8 sequence of two to four bytes is one
// character; every other byte stands alone and shows as its code page 437 glyph. A character
// takes one or two cells, except a combining mark, which is drawn in the cell of the character
// before it (one at the start of a text has a cell of its own, over a blank). Characters that a
// terminal acts on, or draws in a width that varies between terminals (controls, format
// characters), are shown as U+FFFD, so the cells measured always match the cells drawn.
namespace ttextmodel {

const uint32_t replacementChar = 0xFFFD;

struct Char {
    uint32_t codePoint; // what the cell shows
    uchar bytes;        // bytes of text it was made from (at least 1 for non-empty text)
    uchar width;        // cells it takes: 1 or 2; 0 for a combining mark
};

// The length of the UTF-8 sequence a lead byte starts, 2 to 4; 0 for a byte that starts none
// (ASCII, a continuation byte, or one that never occurs in UTF-8).
size_t utf8LeadLength(uchar lead) noexcept;

inline bool isUtf8Continuation(uchar byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// The glyph of a single byte, as Unicode.
uint32_t cp437ToUnicode(uchar byte) noexcept;

// The first character of the bytes; bytes is 0 only for empty text.
Char decode(const char* text, size_t length) noexcept;

// The bytes of the first character and of the combining marks after it; 0 only for empty text.
size_t characterBytes(const char* text, size_t length) noexcept;

// Width of a code point that decoded from valid UTF-8: 2 for East Asian wide and fullwidth
// characters, 0 for combining marks, -1 for those that must be replaced, 1 otherwise.
int codePointWidth(uint32_t cp) noexcept;

} // namespace ttextmodel

#endif
