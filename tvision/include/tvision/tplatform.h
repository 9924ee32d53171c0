#ifndef TVISION_TPLATFORM_H
#define TVISION_TPLATFORM_H

#include <string>
#include <vector>

#include <tvision/tdrawbuffer.h>
#include <tvision/tevent.h>
#include <tvision/tpoint.h>

// The seam between the framework and the machine: a screen to show cells on and a source of
// input events. The terminal driver (on terminfo) is the default; tests install the headless one.
class TPlatformDriver {
public:
    virtual ~TPlatformDriver() {}

    // Takes the screen and the input. Returns False, with a message for the user in error, when
    // it cannot (no terminal, or one that cannot address the screen).
    virtual Boolean open(std::string& error) = 0;
    // Gives everything back as it was. Safe to call twice, and from a signal handler.
    virtual void close() noexcept = 0;
    // Job control: the process is about to stop (SIGTSTP, SIGTTIN, SIGTTOU), so the terminal is
    // given back as close() gives it; once continued, the terminal is taken again where the
    // process is in its foreground, and the next wait reports cmScreenChanged, so that the whole
    // screen is drawn again. Both run in a signal handler: async-signal-safe calls only.
    virtual void suspendForStop() noexcept {}
    virtual void resumeAfterContinue() noexcept {}
    virtual TPoint screenSize() = 0;
    // False where the screen shows no colours (a terminal without them, or NO_COLOR set): the
    // screen is then in the monochrome mode.
    virtual Boolean showsColors() { return True; }
    // Shows the cells (size.x * size.y, row after row) and the cursor.
    virtual void flush(const TScreenCell* cells, TPoint size, TPoint cursor,
                       Boolean cursorVisible) = 0;
    // Waits at most timeoutMs milliseconds (a negative value: for ever) for the next input event:
    // a key-down or mouse event, or evCommand cmScreenChanged after a resize. False on time-out.
    virtual Boolean waitEvent(TEvent& event, int timeoutMs) = 0;
    // True while input is already waiting: an event to hand out, or input not yet read. The
    // event loop shows the screen only once there is none, so a burst of keys (a held key, a
    // flood of input) costs one screen update at its end.
    virtual Boolean inputPending() { return False; }
};

class TPlatform {
public:
    // Installs a driver for the next TScreen::resume (not taken over; the caller keeps it).
    // A null driver returns to the terminal driver.
    static void setDriver(TPlatformDriver* driver) noexcept;
    // The installed driver (the terminal driver unless another was set).
    static TPlatformDriver& driver() noexcept;

    // Descriptors that wake the event loop. While fd is added and readable, a driver's wait for
    // input ends at once without an event (waitEvent returns False), so the loop goes round:
    // idle() runs and getEvent hands out evNothing, and whoever added fd reads it then. Reading
    // it is theirs alone; one left readable keeps the loop from sleeping.
    // A descriptor belongs to the modal loop that runs when it is added (the one of the view
    // that execView runs then, or the program's own): only that loop's waits watch it, so a
    // loop nested inside it (a message box over a dialog) sleeps as before and never sees it,
    // and the owner's loop finds it again once the nested one has ended.
    static void addWakeDescriptor(int fd);
    static void removeWakeDescriptor(int fd) noexcept;
    // The descriptors of the loop that runs now.
    static const std::vector<int>& wakeDescriptors() noexcept;
    // True when one of them is readable now.
    static Boolean wakeDescriptorReady() noexcept;
};

#endif
