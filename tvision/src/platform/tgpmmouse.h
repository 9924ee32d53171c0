#ifndef TVISION_SRC_PLATFORM_TGPMMOUSE_H
#define TVISION_SRC_PLATFORM_TGPMMOUSE_H

#include <tvision/tevent.h>

#include "platform/tmousetracker.h"
#include "platform/twipe.h"

// The mouse of the Linux console, which reports nothing through the terminal: the gpm daemon's
// events, through its client library loaded at run time (libgpm.so.2), so that the program runs
// where gpm is not installed. Used only where the terminal is the console itself (TERM=linux on
// a /dev/ttyN) and gpm answers; elsewhere, and where gpm is missing, open() fails without a
// word and the keyboard is all there is. The events go through the same TMouseTracker as a
// terminal's mouse reports, so clicks, double clicks, drags and the wheel behave alike; the
// pointer is drawn by the console (an inverted cell) wherever gpm reports it.
class TGpmMouse {
public:
    TGpmMouse() = default;
    TGpmMouse(const TGpmMouse&) = delete;
    TGpmMouse& operator=(const TGpmMouse&) = delete;
    ~TGpmMouse() { close(); }

    Boolean open(TPoint screenSize);
    void close() noexcept;
    // The connection to gpm, readable when it has events; -1 when closed.
    int fd() const noexcept { return connection; }
    void setScreenSize(TPoint size) noexcept { screen = size; }
    // Reads the events gpm has and appends the framework's events.
    void readAvailable(long long nowMs, TEventQueue& out);
    // As TMouseTracker: the repeats of a held button.
    int msUntilDue(long long nowMs) const noexcept;
    void takeDue(long long nowMs, TEventQueue& out);

    // One of gpm's events as the tracker's report: type and buttons are gpm's (GPM_DOWN, ...,
    // GPM_B_LEFT, ...), x and y its 1-based cell. held is what the tracker holds. False for an
    // event that reports nothing to the tracker (the wheel, see wheelOf).
    static Boolean reportOf(int type, int buttons, int x, int y, TPoint screen, uchar held,
                            TMouseTracker::Report& report) noexcept;
    // The wheel turn of an event (gpm's wdx, wdy): mwUp, mwDown, mwLeft, mwRight, or 0.
    static uchar wheelOf(int wdx, int wdy) noexcept;

private:
    struct Library;
    void drawPointer(int x, int y) noexcept;

    Library* library = nullptr;
    int connection = -1;
    TPoint screen{80, 25};
    TMouseTracker tracker;
};

#endif
