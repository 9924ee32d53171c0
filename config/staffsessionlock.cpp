#include "config/staffsessionlock.h"

#define Uses_TProgram
#include <tvision/tv.h>

#include <algorithm>
#include <chrono>

#include "staff/staffhashfile.h"

namespace {

long long steadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

long long (*StaffSessionLock::clock)() = &steadyClockMs;

StaffSessionLock::StaffSessionLock()
    : armed(readStaffHashFile().status != StaffHashFile::Absent), lastInputMs(clock()),
      savedEventTimeout(TProgram::eventTimeout)
{
}

StaffSessionLock::~StaffSessionLock()
{
    endTheWaitLimit();
}

bool StaffSessionLock::timedOut() const
{
    return armed && clock() - lastInputMs >= STAFF_SESSION_IDLE_LIMIT_MS;
}

void StaffSessionLock::restart()
{
    lastInputMs = clock();
}

// A framework whose loop comes round more often anyway (an installed Turbo Vision's eventTimeout)
// keeps its own, shorter limit.
void StaffSessionLock::limitTheNextWait() const
{
    if (!armed)
        return;
    long long left = std::max(0LL, STAFF_SESSION_IDLE_LIMIT_MS - (clock() - lastInputMs));
    int limit = int(std::min(left, STAFF_SESSION_IDLE_LIMIT_MS));
    if (savedEventTimeout >= 0)
        limit = std::min(limit, savedEventTimeout);
    TProgram::eventTimeout = limit;
}

void StaffSessionLock::endTheWaitLimit() const
{
    TProgram::eventTimeout = savedEventTimeout;
}
