#ifndef ZENTRAVOX_APP_HIGHCONTRASTPALETTE_H
#define ZENTRAVOX_APP_HIGHCONTRASTPALETTE_H

#define Uses_TPalette
#include <tvision/tv.h>

// For low-vision visitors: bright white text on black, the focus (the highlighted entry, the
// focused button, the selected menu item) black on yellow, hotkeys bright yellow, no desktop
// pattern. The kiosk chooses it with ZENTRAVOX_PALETTE=high-contrast; any other value, or none,
// keeps the standard colours. NO_COLOR, which asks for no colours at all, comes first.
bool highContrastAsked() noexcept;

// The application palette in the same order as the standard colour palette.
TPalette& highContrastPalette() noexcept;

#endif
