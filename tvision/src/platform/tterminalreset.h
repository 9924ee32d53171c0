#ifndef TVISION_SRC_PLATFORM_TTERMINALRESET_H
#define TVISION_SRC_PLATFORM_TTERMINALRESET_H

#include <string>

#include <tvision/tpoint.h>

#include "platform/tterminalcaps.h"

// What goes to the terminal before the first frame, so that whatever a program that ran before
// left behind (a scroll region, origin or insert mode, autowrap off, another character set,
// colours, the keypad) does not spoil the screen, in the terminal's own reset strings.
//
// A terminal without an alternate screen gets its full reset (rs1): the screen is cleared next
// anyway, so the full reset loses nothing. One with an alternate screen keeps what the normal
// screen shows and gets the soft reset (is2, else rs2) unless that is a full reset too. Then,
// each where the terminal has it: the scroll region over the whole screen (which leaves origin
// mode harmless), insert mode off, autowrap on where the terminal wraps, the character sets
// designated and the primary one selected. The alternate screen needs nothing: entering it
// (smcup) is the next step whatever state it was left in.
std::string terminalResetSequence(const TTerminalCapabilities& caps, TPoint screenSize);

#endif
