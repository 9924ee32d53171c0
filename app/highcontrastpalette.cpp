#include "app/highcontrastpalette.h"

#include <cstdlib>
#include <cstring>

namespace {

// Attributes are background * 16 + foreground: 0x0F bright white on black, 0xE0 black on
// yellow, 0x0E yellow on black, 0x07 light grey on black, 0x70 black on light grey. No entry
// may be 0 but the last, as in the standard palette: the framework shows 0 as an error.
// clang-format off
const char highContrast[] =
    "\x08"                              // 1 desktop (its pattern dark grey on black)
    "\x0F\x07\x0E\xE0\xE8\xE0"          // 2-7 menus and status line: text, disabled, hotkey,
                                        //     and the same selected
    "\x0F\x0F\x0E\x07\x0F\x0F\xE0\x0F"  // 8-15 blue windows: frame passive and active, icons,
                                        //      scroll bar page and arrows, text, selected text
    "\x0F\x0F\x0E\x07\x0F\x0F\xE0\x0F"  // 16-23 cyan windows
    "\x0F\x0F\x0E\x07\x0F\x0F\xE0\x0F"  // 24-31 grey windows (the changelog)
    "\x07\x0F\x0E\x07\x0F"              // 32-36 dialogs: frame passive and active, icons,
                                        //       scroll bar page and arrows
    "\x0F\x0F\x0E\x0E"                  // 37-40 static text; labels: normal, selected, hotkey
    "\x70\x70\xE0\x78\x71\x08"          // 41-46 buttons: normal, default, focused, disabled,
                                        //       hotkey, shadow
    "\x0F\xE0\x0E"                      // 47-49 clusters: normal, selected, hotkey
    "\x70\xE0\x0E\x70\x07\x07\x0F"      // 50-56 input lines: normal, selected, arrows; history
    "\x0F\xE0\x0E\x07"                  // 57-60 lists: normal, focused, selected, divider
    "\x0F\x07\x00";                     // 61-63 information pane, disabled cluster, reserved
// clang-format on

const unsigned short paletteEntries = 63;
static_assert(sizeof(highContrast) - 1 == paletteEntries, "one attribute for every entry");

} // namespace

bool highContrastAsked() noexcept
{
    const char* setting = std::getenv("ZENTRAVOX_PALETTE");
    return setting != nullptr && std::strcmp(setting, "high-contrast") == 0;
}

TPalette& highContrastPalette() noexcept
{
    static TPalette palette(highContrast, paletteEntries);
    return palette;
}
