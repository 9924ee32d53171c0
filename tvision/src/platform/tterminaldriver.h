#ifndef TVISION_SRC_PLATFORM_TTERMINALDRIVER_H
#define TVISION_SRC_PLATFORM_TTERMINALDRIVER_H

#include <tvision/tplatform.h>

// The platform driver for a real terminal, described by terminfo: the driver owns the byte
// stream both ways. The screen is the framework's cells in the 16 BIOS colours, written as the
// difference to what the terminal shows (TScreenWriter) in one write per update; input is read
// raw and decoded by TInputDecoder into DOS key codes, mouse and wheel events and pasted keys;
// a resize of the terminal is evCommand cmScreenChanged. Waiting for input sleeps in poll(); an
// idle program takes no CPU. The caller owns the result.
TPlatformDriver* createTerminalDriver();

#endif
