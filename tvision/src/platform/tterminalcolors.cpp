#include "platform/tterminalcolors.h"

namespace {

// BIOS colour order (blue is 1, red is 4) to ANSI order (red is 1, blue is 4).
const short biosToAnsi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                             COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

} // namespace

short TTerminalColors::cursesColor(int biosColor) noexcept
{
    return short(biosToAnsi[biosColor & 7] + ((biosColor & 8) ? 8 : 0));
}

void TTerminalColors::setUp() noexcept
{
    mode = Mode::monochrome;
    if (!has_colors())
        return;
    if (COLORS >= 16 && COLOR_PAIRS >= 256) {
        mode = Mode::sixteenColors;
        colorCount = 16;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        mode = Mode::eightColors;
        colorCount = 8;
    } else {
        return;
    }
    int pairsNeeded = colorCount * colorCount;
    // Pair 0 holds the terminal's default colours; when every pair is needed it must be made
    // black on black, the attribute that falls on it.
    pairOffset = COLOR_PAIRS > pairsNeeded ? 1 : 0;
    if (pairOffset == 0)
        assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int bg = 0; bg < colorCount; ++bg)
        for (int fg = 0; fg < colorCount; ++fg) {
            int pair = bg * colorCount + fg + pairOffset;
            if (pair == 0)
                continue;
            short fore = colorCount == 16 ? cursesColor(fg) : biosToAnsi[fg];
            short back = colorCount == 16 ? cursesColor(bg) : biosToAnsi[bg];
            init_pair(short(pair), fore, back);
        }
}

attr_t TTerminalColors::attributesOf(TColorAttr attr, short& pair) const noexcept
{
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x0F;
    switch (mode) {
    case Mode::sixteenColors:
        pair = short(bg * 16 + fg + pairOffset);
        return A_NORMAL;
    case Mode::eightColors:
        pair = short((bg & 7) * 8 + (fg & 7) + pairOffset);
        return (fg & 8) ? A_BOLD : A_NORMAL;
    case Mode::monochrome:
    default:
        pair = 0;
        return ((bg & 7) != 0 ? A_REVERSE : A_NORMAL) | ((fg & 8) ? A_BOLD : A_NORMAL);
    }
}
