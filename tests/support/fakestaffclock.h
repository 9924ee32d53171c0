#ifndef ZENTRAVOX_TESTS_SUPPORT_FAKESTAFFCLOCK_H
#define ZENTRAVOX_TESTS_SUPPORT_FAKESTAFFCLOCK_H

#include "staff/staffclock.h"

// While it lives, the delay after wrong staff passwords reads this clock instead of the
// machine's: it stands still until a test moves it on (or reboots the machine it tells of).
class FakeStaffClock {
public:
    FakeStaffClock();
    ~FakeStaffClock();
    FakeStaffClock(const FakeStaffClock&) = delete;
    FakeStaffClock& operator=(const FakeStaffClock&) = delete;

    // Every clock goes on by ms.
    static void advance(long long ms);
    // A new boot, wallMs later by the wall clock: the time since boot starts again.
    static void reboot(long long wallMs);
    // The wall clock alone is set by ms (back when negative), as an administrator or NTP does.
    static void setWallClock(long long ms);

    static StaffClockReading now;

private:
    StaffClockReading (*saved)();
};

#endif
