#ifndef TVISION_SRC_PLATFORM_TCURSORSHOWN_H
#define TVISION_SRC_PLATFORM_TCURSORSHOWN_H

#include <tvision/ttypes.h>

// The terminal's cursor always stands where the focused view keeps its cursor, shown or hidden,
// for the screen readers and braille displays that follow it. Low-vision users who follow the
// cursor by eye need to see it: a program started with TVISION_SHOW_CURSOR set to anything but
// "" or "0" shows it wherever it stands, not only where a view shows it (an input line).
Boolean cursorAlwaysShown() noexcept;

#endif
