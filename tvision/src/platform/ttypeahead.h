#ifndef TVISION_SRC_PLATFORM_TTYPEAHEAD_H
#define TVISION_SRC_PLATFORM_TTYPEAHEAD_H

#include <tvision/ttypes.h>

#include "platform/twipe.h"

// Keys typed before a program's screen shows act on a screen nobody has seen. A program started
// where that matters (a kiosk that starts it again after every use, while visitors press keys)
// is started with TVISION_DISCARD_TYPEAHEAD set to anything but "" or "0": the terminal driver
// then throws away the keys and mouse events that came before the first frame it shows each
// time it takes the terminal. Otherwise type-ahead is kept, as a terminal's user expects.
Boolean typeAheadDiscarded() noexcept;

// Removes the keys and mouse events from the queue, wiping them; commands (a resize) stay.
void dropInputEvents(TEventQueue& queue);

#endif
