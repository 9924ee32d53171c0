#ifndef TVISION_SRC_TAPPPALETTE_H
#define TVISION_SRC_TAPPPALETTE_H

#include <tvision/tpalette.h>

// The application palettes, by apColor, apBlackWhite and apMonochrome: entry 1 the desktop,
// 2 to 7 menus and status line, 8 to 15 blue windows, 16 to 23 cyan windows, 24 to 31 gray
// windows, 32 to 63 gray dialogs.
TPalette& applicationPalette(int which) noexcept;

#endif
