/*
 * Picks an ASCII character for a code point by trying ranges from the cheapest test on: ASCII
 * itself, Latin-1 by index, line drawing by a switch, blocks as one character, and the rest by
 * binary search. Whatever no step covers, control codes included, becomes '?'.
 */
#include "platform/tasciifallback.h"

#include <algorithm>
#include <iterator>

namespace {

// U+00A0 to U+00FF, in order.
const char latin1[] = " !cLoY|S\"ca<--r-o+23'uP.,1o>????"
                      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"
                      "aaaaaaaceeeeiiiidnooooo/ouuuuypy";

// One entry of the glyph table, which must stay in ascending order of ch for the binary search to
// work.
struct Fallback {
    uint32_t ch;
    char ascii;
};

// The other glyphs of code page 437 that have a near ASCII form. Sorted.
const Fallback glyphs[] = {
    {0x0192, 'f'}, {0x0393, 'G'}, {0x0398, 'O'}, {0x03A3, 'S'}, {0x03A6, 'F'}, {0x03A9, 'O'},
    {0x03B1, 'a'}, {0x03B4, 'd'}, {0x03B5, 'e'}, {0x03C0, 'p'}, {0x03C3, 's'}, {0x03C4, 't'},
    {0x03C6, 'f'}, {0x2022, '*'}, {0x203C, '!'}, {0x207F, 'n'}, {0x20A7, 'P'}, {0x2190, '<'},
    {0x2191, '^'}, {0x2192, '>'}, {0x2193, 'v'}, {0x2194, '-'}, {0x2195, '|'}, {0x21A8, '|'},
    {0x2219, '.'}, {0x221A, 'v'}, {0x221E, '8'}, {0x221F, '+'}, {0x2229, 'n'}, {0x2248, '~'},
    {0x2261, '='}, {0x2264, '<'}, {0x2265, '>'}, {0x2302, '^'}, {0x2310, '-'}, {0x2320, '|'},
    {0x2321, '|'}, {0x25A0, '#'}, {0x25AC, '#'}, {0x25B2, '^'}, {0x25B6, '>'}, {0x25BA, '>'},
    {0x25BC, 'v'}, {0x25C0, '<'}, {0x25C4, '<'}, {0x25CB, 'o'}, {0x25D8, '#'}, {0x25D9, '#'},
    {0x263A, 'o'}, {0x263B, 'o'}, {0x263C, '*'}, {0x2640, '+'}, {0x2642, 'o'}, {0x2660, '*'},
    {0x2663, '*'}, {0x2665, '*'}, {0x2666, '*'}, {0x266A, 'd'}, {0x266B, 'd'},
};

// Expects a code point from 0x2500 to 0x257F. Whatever is not listed as a straight line, such as
// the corner 0x250C, becomes '+'.
char boxDrawing(uint32_t ch) noexcept
{
    switch (ch) {
    case 0x2500:
    case 0x2501:
    case 0x2504:
    case 0x2505:
    case 0x2508:
    case 0x2509:
    case 0x254C:
    case 0x254D: return '-';
    case 0x2550: return '=';
    case 0x2502:
    case 0x2503:
    case 0x2506:
    case 0x2507:
    case 0x250A:
    case 0x250B:
    case 0x254E:
    case 0x254F:
    case 0x2551: return '|';
    default: return '+';
    }
}

} // namespace

char asciiFallback(uint32_t ch) noexcept
{
    if (ch >= 0x20 && ch < 0x7F)
        return char(ch);
    // The table holds one character for each of the 96 code points: 0xE9 reads index 0x49, an 'e'.
    if (ch >= 0xA0 && ch <= 0xFF)
        return latin1[ch - 0xA0];
    if (ch >= 0x2500 && ch <= 0x257F)
        return boxDrawing(ch);
    if (ch >= 0x2580 && ch <= 0x259F)
        return '#'; // blocks and shades
    const Fallback* found =
        std::lower_bound(std::begin(glyphs), std::end(glyphs), ch,
                         [](const Fallback& f, uint32_t c) { return f.ch < c; });
    // lower_bound gives the first entry not below ch, which need not be a match: 0x2196 lands on
    // 0x21A8 and so yields '?'.
    return found != std::end(glyphs) && found->ch == ch ? found->ascii : '?';
}
