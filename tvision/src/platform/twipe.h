#ifndef TVISION_SRC_PLATFORM_TWIPE_H
#define TVISION_SRC_PLATFORM_TWIPE_H

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include <tvision/tevent.h>

// Input that has been used up is overwritten, not only let go: a password pasted or typed into
// a dialog must not stay behind in a read buffer, the decoder's pending bytes or the queue's
// event storage once the dialog that took it is closed.

// Overwrites size bytes with zeros in a way the optimiser keeps, even right before the memory is
// freed or goes out of scope.
void wipeMemory(void* data, std::size_t size) noexcept;

// An allocator that wipes what it gives back, so that a container holding input leaves nothing
// behind when it grows, shrinks or goes.
template <class T>
struct TWipingAllocator {
    using value_type = T;

    TWipingAllocator() noexcept = default;
    template <class U>
    TWipingAllocator(const TWipingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* data, std::size_t count) noexcept
    {
        // T is a pointer where a container allocates its index of blocks (std::deque): wiping
        // count of them is right.
        wipeMemory(data, count * sizeof(T)); // NOLINT(bugprone-sizeof-expression)
        std::allocator<T>().deallocate(data, count);
    }

    template <class U>
    bool operator==(const TWipingAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const TWipingAllocator<U>&) const noexcept
    {
        return false;
    }
};

// Bytes of input not decoded yet.
using TWipedBytes = std::basic_string<char, std::char_traits<char>, TWipingAllocator<char>>;
// Events not taken yet; an event is wiped as it is taken (popEvent).
using TEventQueue = std::deque<TEvent, TWipingAllocator<TEvent>>;

// Moves the first event of the queue into event and wipes its place.
void popEvent(TEventQueue& queue, TEvent& event) noexcept;

#endif
