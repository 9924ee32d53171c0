#include "platform/twipe.h"

#include <cstring>

namespace {

// Called through a volatile pointer, the store cannot be proved dead and is never left out.
void* (*const volatile setBytes)(void*, int, std::size_t) = std::memset;

} // namespace

void wipeMemory(void* data, std::size_t size) noexcept
{
    if (data && size > 0)
        setBytes(data, 0, size);
}

void popEvent(TEventQueue& queue, TEvent& event) noexcept
{
    event = queue.front();
    wipeMemory(&queue.front(), sizeof(TEvent));
    queue.pop_front();
}
