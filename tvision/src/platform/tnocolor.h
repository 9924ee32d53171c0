#ifndef TVISION_SRC_PLATFORM_TNOCOLOR_H
#define TVISION_SRC_PLATFORM_TNOCOLOR_H

#include <tvision/ttypes.h>

#include "platform/tterminalcaps.h"

// NO_COLOR set to anything but "" asks programs for no colours: the terminal is then driven as
// one that has none (bold and reverse video only), and the screen is in the monochrome mode, so
// that the application's monochrome palette keeps the focus plain to see.
Boolean colorsRefused() noexcept;

// The terminal's colours left out, as if its description had none.
void leaveOutColors(TTerminalCapabilities& caps) noexcept;

// True when the terminal shows colours: it has both colour sequences and eight colours or more.
Boolean showsColors(const TTerminalCapabilities& caps) noexcept;

#endif
