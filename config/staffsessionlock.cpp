/*
 * Passes events to the dialogs of a session and measures the time since the last key press, click
 * or wheel turn. Once the limit is reached, the fetched event is dropped and the password asked
 * for. A refusal is remembered, so each later call yields cmCancel without fetching.
 */
#include "config/staffsessionlock.h"

#define Uses_TProgram
#include <tvision/tv.h>

#include <chrono>

#include "config/eventwaitlimit.h"
#include "config/staffgate.h"
#include "staff/staffhashfile.h"

namespace {

long long steadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void becomeCancel(TEvent& event)
{
    event.what = evCommand;
    event.message.command = cmCancel;
    event.message.infoPtr = nullptr;
}

} // namespace

long long (*StaffSessionLock::clock)() = &steadyClockMs;
StaffSessionLock* StaffSessionLock::running = nullptr;

StaffSessionLock::StaffSessionLock()
    : armed(readStaffHashFile().status != StaffHashFile::Absent), ended(false), lastInputMs(clock())
{
    running = this;
}

StaffSessionLock::~StaffSessionLock()
{
    running = nullptr;
}

void StaffSessionLock::getEvent(TEvent& event, const std::function<void(TEvent&)>& fetch)
{
    if (running == nullptr || !running->armed)
        fetch(event);
    else
        running->getTimedEvent(event, fetch);
}

void StaffSessionLock::getTimedEvent(TEvent& event, const std::function<void(TEvent&)>& fetch)
{
    if (ended) {
        becomeCancel(event);
        return;
    }
    {
        // After 60000 ms without input the wait is at most 240000 ms; an overdue, negative rest is
        // clamped to 0.
        EventWaitLimit limit(staffSessionIdleLimitMs - (clock() - lastInputMs));
        fetch(event);
    }
    // Tested before the event counts as input, so that a key arriving too late cannot restart the
    // clock.
    if (!timedOut()) {
        if ((event.what & (evKeyDown | evMouseDown | evMouseWheel)) != 0)
            lastInputMs = clock();
        return;
    }
    event.what = evNothing;
    if (askStaffAccess()) {
        lastInputMs = clock();
        return;
    }
    ended = true;
    becomeCancel(event);
}

bool StaffSessionLock::timedOut() const
{
    return clock() - lastInputMs >= staffSessionIdleLimitMs;
}
