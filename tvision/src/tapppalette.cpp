/*
 * Holds the three application palettes as byte strings and hands out one shared TPalette for each,
 * built on the first call.
 */
#include "tapppalette.h"

#include <tvision/tprogram.h>

namespace {

const char cpAppColor[] = "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
                          "\x37\x3F\x3A\x13\x13\x3E\x21\x3F\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
                          "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
                          "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00";

const char cpAppBlackWhite[] = "\x70\x70\x78\x7F\x07\x07\x0F\x07\x0F\x07\x70\x70\x07\x70\x0F"
                               "\x07\x0F\x07\x70\x70\x07\x70\x0F\x70\x7F\x7F\x70\x07\x70\x07\x0F"
                               "\x70\x7F\x7F\x70\x07\x70\x70\x7F\x7F\x07\x0F\x0F\x78\x0F\x78\x07"
                               "\x0F\x0F\x0F\x70\x0F\x07\x70\x70\x70\x07\x70\x0F\x07\x07\x08\x00";

const char cpAppMonochrome[] = "\x70\x07\x07\x0F\x70\x70\x70\x07\x0F\x07\x70\x70\x07\x70\x00"
                               "\x07\x0F\x07\x70\x70\x07\x70\x00\x70\x70\x70\x07\x07\x70\x07\x00"
                               "\x70\x70\x70\x07\x07\x70\x70\x70\x0F\x07\x07\x0F\x70\x0F\x70\x07"
                               "\x0F\x0F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00";

// sizeof counts the terminator the compiler adds, hence the - 1. The \x00 written at the end is an
// entry of its own: 62 bytes and that zero make 63. The monochrome table has zeros in the middle
// too, so strlen could not measure it.
static_assert(sizeof(cpAppColor) - 1 == cpAppColorLength, "the colour palette has every entry");
static_assert(sizeof(cpAppBlackWhite) - 1 == cpAppColorLength,
              "the black and white palette has every entry");
static_assert(sizeof(cpAppMonochrome) - 1 == cpAppColorLength,
              "the monochrome palette has every entry");

} // namespace

// The reference is to a static object, so a change made through it shows in every later call with
// the same palette. A value that is neither apBlackWhite nor apMonochrome gets the colour palette.
TPalette& applicationPalette(int which) noexcept
{
    static TPalette color(cpAppColor, cpAppColorLength);
    static TPalette blackWhite(cpAppBlackWhite, cpAppColorLength);
    static TPalette monochrome(cpAppMonochrome, cpAppColorLength);
    switch (which) {
    case apBlackWhite: return blackWhite;
    case apMonochrome: return monochrome;
    default: return color;
    }
}
