/*
 * Turns raw mouse reports into events by comparing each one with the remembered position and held
 * buttons. Both are updated before an event is built, because makeEvent copies them into it. A
 * press also sets the deadline that msUntilAuto and autoEvent use for repeats.
 */
#include "platform/tmousetracker.h"

TEvent TMouseTracker::makeEvent(ushort what, ushort flags, ushort controlKeyState) const noexcept
{
    TEvent event{};
    event.what = what;
    event.mouse.where = position;
    event.mouse.eventFlags = flags;
    event.mouse.controlKeyState = controlKeyState;
    event.mouse.buttons = held;
    event.mouse.wheel = 0;
    return event;
}

ushort TMouseTracker::clickFlags(uchar button, TPoint where, long long nowMs) noexcept
{
    Boolean repeated = button == lastButton && where.x == lastWhere.x && where.y == lastWhere.y &&
                       nowMs - lastPressMs <= doubleClickMs;
    // Presses at 0, 300 and 600 ms on one cell count 1, 2, 3, since each gap is measured from the
    // previous press.
    clickCount = repeated ? clickCount + 1 : 1;
    lastButton = button;
    lastWhere = where;
    lastPressMs = nowMs;
    if (clickCount == 2)
        return meDoubleClick;
    if (clickCount == 3) {
        clickCount = 0; // a fourth press starts over
        return meTripleClick;
    }
    return 0;
}

void TMouseTracker::report(const Report& report, long long nowMs, std::vector<TEvent>& out)
{
    Boolean moved = report.where.x != position.x || report.where.y != position.y;
    position = report.where;
    for (uchar button : {mbLeftButton, mbRightButton, mbMiddleButton}) {
        if ((report.pressed & button) && !(held & button)) {
            ushort flags = clickFlags(button, position, nowMs);
            // Set before the event is built, so a press lists its own button and a release no
            // longer does.
            held |= button;
            nextAutoMs = nowMs + autoDelayMs;
            out.push_back(makeEvent(evMouseDown, flags, report.controlKeyState));
        }
    }
    // Runs after the presses, so a button in both masks gives a down and then an up.
    for (uchar button : {mbLeftButton, mbRightButton, mbMiddleButton}) {
        if ((report.released & button) && (held & button)) {
            held &= uchar(~button);
            out.push_back(makeEvent(evMouseUp, 0, report.controlKeyState));
        }
    }
    // Motion without a button down is of no use to the views and is not passed on.
    if (report.moved && moved && held && !report.pressed && !report.released)
        out.push_back(makeEvent(evMouseMove, meMouseMoved, report.controlKeyState));
}

int TMouseTracker::msUntilAuto(long long nowMs) const noexcept
{
    if (!held)
        return -1;
    long long wait = nextAutoMs - nowMs;
    return wait > 0 ? int(wait) : 0;
}

Boolean TMouseTracker::autoEvent(long long nowMs, TEvent& event) noexcept
{
    if (!held || nowMs < nextAutoMs)
        return False;
    // Counted from now, not from the missed deadline, so a late call yields one event instead of a
    // burst.
    nextAutoMs = nowMs + autoRepeatMs;
    event = makeEvent(evMouseAuto, 0, 0);
    return True;
}

void TMouseTracker::reset() noexcept
{
    held = 0;
    // The next press counts as a first click.
    clickCount = 0;
}

void TMouseTracker::releaseAll(std::vector<TEvent>& out)
{
    // The time passed is irrelevant, as only presses read it.
    if (held)
        report(Report{position, 0, held, False, 0}, lastPressMs, out);
}
