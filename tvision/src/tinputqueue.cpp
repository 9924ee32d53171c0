/*
 * Feeds the getters from the platform driver through a single look-ahead slot shared by all
 * callers. A poll that finds an event of the wrong kind keeps it there, and wait hands it out
 * before asking the driver again.
 */
#include "tinputqueue.h"

#include <tvision/tplatform.h>

namespace {

TEvent lookAhead;
bool haveLookAhead = false;

bool pollFor(TEvent& event, ushort mask) noexcept
{
    try {
        if (!haveLookAhead) {
            TEvent next;
            next.what = evNothing;
            if (!TPlatform::driver().waitEvent(next, 0))
                return false;
            lookAhead = next;
            haveLookAhead = true;
        }
    } catch (...) {
        // A driver that cannot answer now (a finished test script) simply has nothing.
        return false;
    }
    // The held event stays and event is untouched: a waiting key makes pollMouse return False
    // until pollKey or wait takes it.
    if ((lookAhead.what & mask) == 0)
        return false;
    event = lookAhead;
    haveLookAhead = false;
    return true;
}

} // namespace

bool TInputQueue::wait(TEvent& event, int timeoutMs)
{
    // A held event is older than anything the driver has, so it goes first, whatever the timeout.
    if (haveLookAhead) {
        event = lookAhead;
        haveLookAhead = false;
        return true;
    }
    event.what = evNothing;
    return TPlatform::driver().waitEvent(event, timeoutMs);
}

bool TInputQueue::pollMouse(TEvent& event) noexcept
{
    return pollFor(event, evMouse);
}

bool TInputQueue::pollKey(TEvent& event) noexcept
{
    return pollFor(event, evKeyDown);
}

bool TInputQueue::pending() noexcept
{
    return haveLookAhead || TPlatform::driver().inputPending();
}

void TInputQueue::reset() noexcept
{
    haveLookAhead = false;
}
