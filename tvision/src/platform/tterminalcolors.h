#ifndef TVISION_SRC_PLATFORM_TTERMINALCOLORS_H
#define TVISION_SRC_PLATFORM_TTERMINALCOLORS_H

#include <curses.h>

#include <tvision/ttypes.h>

// The 16 foreground and background colours of a BIOS attribute byte on an ncurses terminal.
// With 16 colours and 256 pairs every attribute shows as on a PC with bright backgrounds
// (the blink bit selects the bright background); with 8 colours a bright foreground is bold and
// the background loses its bright bit; without colours, a light background shows reversed.
class TTerminalColors {
public:
    // Call after start_color(); defines the colour pairs the terminal has room for.
    void setUp() noexcept;
    // The ncurses attributes and colour pair of a BIOS attribute.
    attr_t attributesOf(TColorAttr attr, short& pair) const noexcept;

    // The ncurses colour number of a BIOS colour (0..15) when the terminal has 16 colours.
    static short cursesColor(int biosColor) noexcept;

private:
    enum class Mode { monochrome, eightColors, sixteenColors };
    Mode mode = Mode::monochrome;
    int colorCount = 0;   // colours per pair component used: 8 or 16
    int pairOffset = 0;   // 1 when there is room to leave pair 0 alone
};

#endif
