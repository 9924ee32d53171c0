#ifndef TVISION_UTIL_H
#define TVISION_UTIL_H

#include <tvision/tstringview.h>
#include <tvision/ttypes.h>

// Cells the text takes on screen, not counting the '~' highlight markers.
int cstrlen(TStringView s) noexcept;
// Cells the text takes on screen.
int strwidth(TStringView s) noexcept;
// The Alt key code of a letter or digit (either case), 0 for other characters.
ushort getAltCode(char c) noexcept;
// The letter or digit of an Alt key code, 0 for other codes.
char getAltChar(ushort keyCode) noexcept;
// The WordStar control keys (Ctrl-S, Ctrl-D, Ctrl-E, Ctrl-X, ...) as cursor keys; others unchanged.
ushort ctrlToArrow(ushort keyCode) noexcept;
// A new[] copy of the text, or null for a null text.
char* newStr(TStringView s) noexcept;

// Walking through text by characters (a valid UTF-8 sequence or a single byte).
class TText {
public:
    // Bytes of the first character of text; 0 for an empty text.
    static size_t next(TStringView text) noexcept;
    // Bytes of the character that ends at index.
    static size_t prev(TStringView text, size_t index) noexcept;
    // Cells the character at the start of text takes (1, or 2 for a wide character).
    static int width(TStringView text) noexcept;
};

#endif
