#ifndef TVISION_SRC_TINPUTQUEUE_H
#define TVISION_SRC_TINPUTQUEUE_H

#include <tvision/tevent.h>

// Input from the platform driver, with one event of look-ahead so that the non-waiting getters
// of TEvent can ask for one kind of event without losing the other kind. (The driver itself
// repeats a held mouse button as evMouseAuto: it alone knows when the button went down.)
class TInputQueue {
public:
    // The next input event, waiting at most timeoutMs (negative: without limit). False when the
    // time ran out with nothing to report.
    static bool wait(TEvent& event, int timeoutMs);
    // The next event when it is a mouse event (or a key-down event), without waiting.
    static bool pollMouse(TEvent& event) noexcept;
    static bool pollKey(TEvent& event) noexcept;
    // True while an event is waiting (the look-ahead, or input the driver has).
    static bool pending() noexcept;
    // Forgets the look-ahead (when the application ends).
    static void reset() noexcept;
};

#endif
