/*
 * An environment variable read on each call gives the policy; the filter drains the queue and
 * rebuilds it in order.
 */
#include "platform/ttypeahead.h"

#include <cstdlib>
#include <cstring>

#include <tvision/tevent.h>

Boolean typeAheadDiscarded() noexcept
{
    const char* setting = std::getenv("TVISION_DISCARD_TYPEAHEAD");
    return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
}

void dropInputEvents(TEventQueue& queue)
{
    TEventQueue kept;
    while (!queue.empty()) {
        TEvent event;
        popEvent(queue, event);
        if ((event.what & (evKeyboard | evMouse)) == 0)
            kept.push_back(event);
        // popEvent wipes only the queue's slot, so this copy would leave the key on the stack.
        wipeMemory(&event, sizeof(event));
    }
    queue.swap(kept);
}
