#ifndef TVISION_SRC_PLATFORM_TCLOCK_H
#define TVISION_SRC_PLATFORM_TCLOCK_H

// Milliseconds of the monotonic clock: what the drivers measure time-outs, double clicks and
// auto-repeat in. Never goes back when the wall clock is set.
long long monotonicClockMs() noexcept;

#endif
