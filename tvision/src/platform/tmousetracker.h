#ifndef TVISION_SRC_PLATFORM_TMOUSETRACKER_H
#define TVISION_SRC_PLATFORM_TMOUSETRACKER_H

#include <vector>

#include <tvision/tevent.h>

// Turns what a terminal reports of its mouse (presses, releases and motion, without a notion of
// clicks) into the framework's mouse events: the buttons held are remembered so that motion
// while a button is down is a drag, a second press of the same button at the same place soon
// after the first is a double click, and a held button repeats as evMouseAuto.
// Times are milliseconds of a monotonic clock, passed in so that the rules can be tested.
class TMouseTracker {
public:
    struct Report {
        TPoint where;
        uchar pressed;  // buttons that went down (mbLeftButton, ...)
        uchar released; // buttons that went up
        Boolean moved;  // motion report
        ushort controlKeyState;
    };

    static constexpr int doubleClickMs = 400;
    static constexpr int autoDelayMs = 400;
    static constexpr int autoRepeatMs = 100;

    // Appends the events for one report to out.
    void report(const Report& report, long long nowMs, std::vector<TEvent>& out);
    // Milliseconds until the next evMouseAuto is due; -1 while no button is held.
    int msUntilAuto(long long nowMs) const noexcept;
    // The evMouseAuto that is due at nowMs, if any.
    Boolean autoEvent(long long nowMs, TEvent& event) noexcept;
    uchar heldButtons() const noexcept { return held; }
    // Forgets the buttons held (the terminal cannot report a release that happened elsewhere).
    void reset() noexcept;
    // Appends the release of every button still held, as a report of their release would.
    void releaseAll(std::vector<TEvent>& out);

private:
    TEvent makeEvent(ushort what, ushort flags, ushort controlKeyState) const noexcept;
    ushort clickFlags(uchar button, TPoint where, long long nowMs) noexcept;

    uchar held = 0;
    TPoint position{0, 0};
    long long nextAutoMs = 0;
    uchar lastButton = 0;
    TPoint lastWhere{-1, -1};
    long long lastPressMs = 0;
    int clickCount = 0;
};

#endif
