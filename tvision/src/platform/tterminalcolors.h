#ifndef TVISION_SRC_PLATFORM_TTERMINALCOLORS_H
#define TVISION_SRC_PLATFORM_TTERMINALCOLORS_H

#include <string>

#include <tvision/ttypes.h>

#include "platform/tterminalcaps.h"

// The 16 foreground and background colours of a BIOS attribute byte, as the terminal's SGR
// sequences. With 16 colours or more every attribute shows as on a PC with bright backgrounds
// (the blink bit selects the bright background); with 8 colours a bright foreground is bold and
// the background loses its bright bit; without colours, a light background shows reversed and a
// bright foreground bold.
class TTerminalColors {
public:
    static constexpr int unknown = -1;
    static constexpr int resetState = -2; // as sgr0 leaves the terminal: nothing set

    void setUp(const TTerminalCapabilities& caps);
    // Appends what changes the terminal from attribute `from` (unknown: whatever it has;
    // resetState: nothing set) to
    // `to`: one SGR sequence where the terminal's sequences are SGR, with only what changed.
    // True when that reset the attributes (sgr0) first.
    Boolean change(int from, TColorAttr to, std::string& out) const;

    // The attribute with every part that the terminal cannot show cleared: two attributes look
    // the same there exactly when these are equal (without colours, only bold and reverse are
    // left; with 8, the bright bit of the background goes).
    TColorAttr shownAs(TColorAttr attr) const noexcept;
    // What a blank shows in the attribute: without colours only whether it is reversed, so that
    // blanks that differ in colour alone are alike. Where colours show, the whole attribute: the
    // cursor over a blank may show its foreground.
    int blankLook(TColorAttr attr) const noexcept;

    // The ANSI colour number of a BIOS colour (0..15) on a terminal of 16 colours.
    static int ansiColor(int biosColor) noexcept;

private:
    enum class Mode { monochrome, eightColors, sixteenColors };
    struct Look {
        int fg, bg; // ANSI colours, -1 for none (monochrome)
        bool bold, reverse;
    };
    // A sequence of the terminal, and its parameters where it is exactly one SGR: several of
    // those are joined into one SGR. Found once, as a change of attribute is written often.
    struct Piece {
        std::string sequence;
        std::string parameters;
        bool sgr = false;
    };
    Look lookOf(TColorAttr attr) const noexcept;
    static Piece pieceOf(std::string sequence);
    static void appendJoined(const Piece* const* pieces, size_t count, std::string& out);

    Mode mode = Mode::monochrome;
    std::string sgr0;
    Piece bold, reverse;
    Piece foreground[16], background[16]; // setaf and setab of each ANSI colour
};

#endif
