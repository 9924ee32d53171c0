/*
 * Combines seconds and nanoseconds into milliseconds, dropping the fraction.
 */
#include "platform/tclock.h"

#include <time.h>

long long monotonicClockMs() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}
