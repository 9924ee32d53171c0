#ifndef TVISION_TTYPES_H
#define TVISION_TTYPES_H

#include <cstddef>
#include <cstdint>

typedef unsigned char uchar;
typedef unsigned short ushort;
typedef unsigned int uint;
typedef unsigned long ulong;

typedef bool Boolean;
constexpr Boolean False = false;
constexpr Boolean True = true;

// A BIOS-style attribute byte: foreground in the low nibble, background in the high nibble.
typedef uchar TColorAttr;
// Two attributes: normal in the low byte, highlighted in the high byte.
typedef ushort TAttrPair;

typedef ushort TKey;

typedef int ccIndex;

#endif
