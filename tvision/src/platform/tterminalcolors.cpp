/*
 * Turns a BIOS attribute byte into the escape sequences that select it. Setting up picks one of
 * three modes from the terminal's capabilities and prepares a sequence per colour; a change then
 * compares the looks of the old and new attributes and appends only what differs. Setup must come
 * first, since the looks and the sequences depend on it.
 */
#include "platform/tterminalcolors.h"

#include <utility>

namespace {

// BIOS colour order (blue is 1, red is 4) to ANSI order (red is 1, blue is 4).
const int biosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace

int TTerminalColors::ansiColor(int biosColor) noexcept
{
    // The intensity bit is kept apart from the reordering: 12 (bright red) gives 4 -> 1, plus 8,
    // so 9.
    return biosToAnsi[biosColor & 7] + ((biosColor & 8) ? 8 : 0);
}

TTerminalColors::Piece TTerminalColors::pieceOf(std::string sequence)
{
    Piece piece;
    piece.sgr =
        sequence.size() >= 3 && sequence.compare(0, 2, "\x1b[") == 0 && sequence.back() == 'm';
    if (piece.sgr) {
        piece.parameters = sequence.substr(2, sequence.size() - 3);
        // Two sequences in one string also begin and end like a single SGR; the escape between
        // them fails this test, so they are kept whole.
        piece.sgr = piece.parameters.find_first_not_of("0123456789;:") == std::string::npos;
    }
    piece.sequence = std::move(sequence);
    return piece;
}

void TTerminalColors::setUp(const TTerminalCapabilities& caps)
{
    sgr0 = caps.sgr0;
    bold = pieceOf(caps.bold);
    reverse = pieceOf(caps.rev);
    bool colours = !caps.setaf.empty() && !caps.setab.empty();
    mode = colours && caps.colors >= 16  ? Mode::sixteenColors
           : colours && caps.colors >= 8 ? Mode::eightColors
                                         : Mode::monochrome;
    for (int colour = 0; colour < 16; ++colour) {
        foreground[colour] = pieceOf(TTerminalCapabilities::format(caps.setaf, colour));
        background[colour] = pieceOf(TTerminalCapabilities::format(caps.setab, colour));
    }
}

TTerminalColors::Look TTerminalColors::lookOf(TColorAttr attr) const noexcept
{
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x0F;
    switch (mode) {
    case Mode::sixteenColors: return {ansiColor(fg), ansiColor(bg), false, false};
    // Eight colours show a bright foreground as bold and drop the top background bit: 0x9E becomes
    // foreground 3, bold, on background 4.
    case Mode::eightColors: return {biosToAnsi[fg & 7], biosToAnsi[bg & 7], (fg & 8) != 0, false};
    case Mode::monochrome:
    default: return {-1, -1, (fg & 8) != 0, (bg & 7) != 0};
    }
}

// Must merge exactly the attributes that lookOf makes equal: without colours 0x1E becomes 0x78 and
// 0x07 becomes 0.
TColorAttr TTerminalColors::shownAs(TColorAttr attr) const noexcept
{
    switch (mode) {
    case Mode::sixteenColors: return attr;
    case Mode::eightColors: return TColorAttr(attr & 0x7F);
    case Mode::monochrome:
    default: return TColorAttr((attr & 0x08) | ((attr & 0x70) != 0 ? 0x70 : 0x00));
    }
}

int TTerminalColors::blankLook(TColorAttr attr) const noexcept
{
    if (mode == Mode::monochrome)
        return lookOf(attr).reverse ? 1 : 0;
    return attr;
}

Boolean TTerminalColors::change(int from, TColorAttr to, std::string& out) const
{
    Look next = lookOf(to);
    // -2 matches no colour, so both colours are sent when the current ones are unknown.
    Look now = from < 0 ? Look{-2, -2, false, false} : lookOf(TColorAttr(from));
    // Bold and reverse go off only with everything else.
    bool reset = from == unknown || (now.bold && !next.bold) || (now.reverse && !next.reverse);
    // The reset loses the colours too: with eight colours, 0x0F to 0x07 sends both again though
    // neither changed.
    if (reset) {
        out += sgr0;
        now = Look{-2, -2, false, false};
    }
    const Piece* pieces[4];
    size_t count = 0;
    if (next.bold && !now.bold)
        pieces[count++] = &bold;
    if (next.reverse && !now.reverse)
        pieces[count++] = &reverse;
    if (next.fg >= 0 && next.fg != now.fg)
        pieces[count++] = &foreground[next.fg];
    if (next.bg >= 0 && next.bg != now.bg)
        pieces[count++] = &background[next.bg];
    appendJoined(pieces, count, out);
    return reset;
}

// The pieces as one SGR when each is an SGR, otherwise one after the other.
void TTerminalColors::appendJoined(const Piece* const* pieces, size_t count, std::string& out)
{
    if (count == 0)
        return;
    // One piece that cannot be joined makes all of them go out whole, in the same order.
    for (size_t i = 0; i < count; ++i)
        if (!pieces[i]->sgr) {
            for (size_t j = 0; j < count; ++j)
                out += pieces[j]->sequence;
            return;
        }
    out += "\x1b[";
    size_t parametersFrom = out.size();
    for (size_t i = 0; i < count; ++i) {
        if (out.size() > parametersFrom)
            out += ';';
        out += pieces[i]->parameters;
    }
    out += 'm';
}
