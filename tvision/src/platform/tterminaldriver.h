#ifndef TVISION_SRC_PLATFORM_TTERMINALDRIVER_H
#define TVISION_SRC_PLATFORM_TTERMINALDRIVER_H

#include <tvision/tplatform.h>

// The platform driver for a real terminal, on ncursesw: the screen as the framework's cells in
// the 16 BIOS colours, keys as DOS key codes, the mouse where the terminal reports it, and the
// resize of the terminal as evCommand cmScreenChanged. Waiting for input sleeps in poll(); an
// idle program takes no CPU. The caller owns the result.
TPlatformDriver* createTerminalDriver();

#endif
