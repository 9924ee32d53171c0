#include "config/staffsessionlock.h"

#define Uses_TProgram
#include <tvision/tv.h>

#include <algorithm>
#include <chrono>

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
    : armed(readStaffHashFile().status != StaffHashFile::Absent), ended(false),
      lastInputMs(clock()), savedEventTimeout(TProgram::eventTimeoutMs)
{
    running = this;
}

StaffSessionLock::~StaffSessionLock()
{
    endTheWaitLimit();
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
    limitTheNextWait();
    fetch(event);
    endTheWaitLimit();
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

// A framework whose loop comes round more often anyway (an installed Turbo Vision's eventTimeoutMs)
// keeps its own, shorter limit.
void StaffSessionLock::limitTheNextWait() const
{
    long long left = staffSessionIdleLimitMs - (clock() - lastInputMs);
    int limit = int(std::clamp(left, 0LL, staffSessionIdleLimitMs));
    if (savedEventTimeout >= 0)
        limit = std::min(limit, savedEventTimeout);
    TProgram::eventTimeoutMs = limit;
}

void StaffSessionLock::endTheWaitLimit() const
{
    TProgram::eventTimeoutMs = savedEventTimeout;
}
