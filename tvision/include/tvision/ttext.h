#ifndef TVISION_TTEXT_H
#define TVISION_TTEXT_H

#include <cstddef>

#include <tvision/tstringview.h>

// Walking through text by characters (a valid UTF-8 sequence or a single byte, with the
// combining marks drawn over it).
class TText {
public:
    // Bytes of the first character of text and of the combining marks after it; 0 for an empty
    // text.
    static size_t next(TStringView text) noexcept;
    // Bytes of the character, with its combining marks, that ends at index.
    static size_t prev(TStringView text, size_t index) noexcept;
    // Cells the character at the start of text takes (1, or 2 for a wide character).
    static int width(TStringView text) noexcept;
};

#endif
