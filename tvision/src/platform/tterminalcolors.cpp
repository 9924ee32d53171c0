#include "platform/tterminalcolors.h"

namespace {

// BIOS colour order (blue is 1, red is 4) to ANSI order (red is 1, blue is 4).
const int biosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The parameters of a sequence that is exactly one SGR (ESC [ params m); False for others.
bool sgrParameters(const std::string& sequence, std::string& parameters)
{
    if (sequence.size() < 3 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm')
        return false;
    parameters = sequence.substr(2, sequence.size() - 3);
    return parameters.find_first_not_of("0123456789;:") == std::string::npos;
}

// Appends the sequences as one SGR when each is an SGR, otherwise one after the other.
void appendJoined(const std::string* pieces, size_t count, std::string& out)
{
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        std::string parameters;
        if (!sgrParameters(pieces[i], parameters)) {
            for (size_t j = 0; j < count; ++j)
                out += pieces[j];
            return;
        }
        joined += (joined.empty() ? "" : ";") + parameters;
    }
    if (count > 0)
        out += "\x1b[" + joined + "m";
}

} // namespace

int TTerminalColors::ansiColor(int biosColor) noexcept
{
    return biosToAnsi[biosColor & 7] + ((biosColor & 8) ? 8 : 0);
}

void TTerminalColors::setUp(const TTerminalCapabilities& caps)
{
    sgr0 = caps.sgr0;
    bold = caps.bold;
    reverse = caps.rev;
    bool colours = !caps.setaf.empty() && !caps.setab.empty();
    mode = colours && caps.colors >= 16 ? Mode::sixteenColors
         : colours && caps.colors >= 8 ? Mode::eightColors
                                       : Mode::monochrome;
    for (int colour = 0; colour < 16; ++colour) {
        foreground[colour] = TTerminalCapabilities::format(caps.setaf, colour);
        background[colour] = TTerminalCapabilities::format(caps.setab, colour);
    }
}

TTerminalColors::Look TTerminalColors::lookOf(TColorAttr attr) const noexcept
{
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x0F;
    switch (mode) {
    case Mode::sixteenColors:
        return {ansiColor(fg), ansiColor(bg), false, false};
    case Mode::eightColors:
        return {biosToAnsi[fg & 7], biosToAnsi[bg & 7], (fg & 8) != 0, false};
    case Mode::monochrome:
    default:
        return {-1, -1, (fg & 8) != 0, (bg & 7) != 0};
    }
}

Boolean TTerminalColors::change(int from, TColorAttr to, std::string& out) const
{
    Look next = lookOf(to);
    Look now = from == unknown ? Look {-2, -2, false, false} : lookOf(TColorAttr(from));
    // Bold and reverse go off only with everything else.
    bool reset = from == unknown || (now.bold && !next.bold) || (now.reverse && !next.reverse);
    if (reset) {
        out += sgr0;
        now = Look {-2, -2, false, false};
    }
    std::string pieces[4];
    size_t count = 0;
    if (next.bold && !now.bold)
        pieces[count++] = bold;
    if (next.reverse && !now.reverse)
        pieces[count++] = reverse;
    if (next.fg >= 0 && next.fg != now.fg)
        pieces[count++] = foreground[next.fg];
    if (next.bg >= 0 && next.bg != now.bg)
        pieces[count++] = background[next.bg];
    appendJoined(pieces, count, out);
    return reset;
}
