#ifndef ZENTRAVOX_STAFF_STAFFCLOCK_H
#define ZENTRAVOX_STAFF_STAFFCLOCK_H

#include <string>

// A moment as the clocks that the delay after a wrong staff password needs tell it. The time
// since boot (CLOCK_BOOTTIME) only goes forward, also across a suspend, but starts again at every
// boot, which bootId tells apart; the wall clock survives a reboot but may be set back or forth.
struct StaffClockReading {
    std::string bootId; // the kernel's random id of this boot; "" when unknown
    long long sinceBootMs = 0;
    long long wallMs = 0;
};

// Now, as the machine's clocks tell it.
StaffClockReading readStaffClock();

// Milliseconds from then to now: by the time since boot within one boot, else by the wall
// clock. Never negative: a moment that a clock set back puts in the future counts as now, so
// that no delay outlasts its own length.
long long msBetween(const StaffClockReading& then, const StaffClockReading& now);

#endif
