#ifndef TVISION_SRC_PLATFORM_TUTF8_H
#define TVISION_SRC_PLATFORM_TUTF8_H

#include <cstdint>
#include <string>

// The number of UTF-8 bytes of a code point (at most U+10FFFF).
inline int utf8Length(uint32_t cp) noexcept
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Writes the utf8Length(cp) bytes of a code point (at most U+10FFFF) to out.
inline void encodeUtf8(uint32_t cp, char* out) noexcept
{
    if (cp < 0x80) {
        out[0] = char(cp);
    } else if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
    } else {
        out[0] = char(0xF0 | (cp >> 18));
        out[1] = char(0x80 | ((cp >> 12) & 0x3F));
        out[2] = char(0x80 | ((cp >> 6) & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
    }
}

// Appends the UTF-8 bytes of a code point (at most U+10FFFF) to out.
inline void appendUtf8(std::string& out, uint32_t cp)
{
    char bytes[4];
    encodeUtf8(cp, bytes);
    out.append(bytes, size_t(utf8Length(cp)));
}

#endif
