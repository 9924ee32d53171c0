/*
 * Caps the framework's global event wait for one scope, then puts the old value back.
 */
#include "config/eventwaitlimit.h"

#define Uses_TProgram
#include <tvision/tv.h>

#include <algorithm>
#include <climits>

EventWaitLimit::EventWaitLimit(long long limitMs) : saved(TProgram::eventTimeoutMs)
{
    int limit = int(std::clamp(limitMs, 0LL, (long long)INT_MAX));
    // A negative value means no limit, and min would pick it.
    if (saved >= 0)
        limit = std::min(limit, saved);
    TProgram::eventTimeoutMs = limit;
}

EventWaitLimit::~EventWaitLimit()
{
    TProgram::eventTimeoutMs = saved;
}
