#ifndef TVISION_TSCREEN_H
#define TVISION_TSCREEN_H

#include <tvision/tdrawbuffer.h>
#include <tvision/tpoint.h>
#include <tvision/ttypes.h>

// The physical screen: the buffer that the top-level views draw into, and the cursor. Only what
// changed since the last flush reaches the platform driver.
class TScreen {
public:
    static ushort screenWidth;
    static ushort screenHeight;
    static TScreenCell* screenBuffer;
    static ushort screenMode;

    // Takes the platform (opening the terminal driver unless another driver is installed).
    static void resume();
    // Gives the platform back, restoring the terminal. Safe to call more than once.
    static void suspend();
    static void clearScreen() noexcept;
    static void setCursor(TPoint where, Boolean visible) noexcept;
    // Sends the buffer and the cursor to the platform driver.
    static void flushScreen() noexcept;
    // Takes the platform driver's current size (after a terminal resize).
    static void updateSize() noexcept;
};

#endif
