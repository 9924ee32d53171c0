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

#endif
