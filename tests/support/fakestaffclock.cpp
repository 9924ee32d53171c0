/*
 * Points StaffFailureDelay::clock at one static reading that stands still until advance, reboot or
 * setWallClock changes it; the destructor puts the former clock back.
 */
#include "support/fakestaffclock.h"

#include <string>

#include "staff/stafffailuredelay.h"

namespace {

StaffClockReading fakeNow()
{
    return FakeStaffClock::now;
}

int boots = 0;

std::string bootId(int boot)
{
    // The form of the kernel's boot id: 36 characters.
    std::string digits = std::to_string(boot);
    // An int has at most 10 digits, so the zero count stays positive; boot 7 ends in 000000000007.
    return "00000000-0000-0000-0000-" + std::string(12 - digits.size(), '0') + digits;
}

} // namespace

StaffClockReading FakeStaffClock::now;

FakeStaffClock::FakeStaffClock() : saved(StaffFailureDelay::clock)
{
    // The count runs on across instances, so a later clock in this process gets a new boot id.
    now.bootId = bootId(++boots);
    now.sinceBootMs = 100 * 1000;
    now.wallMs = 1800000000LL * 1000;
    StaffFailureDelay::clock = &fakeNow;
}

FakeStaffClock::~FakeStaffClock()
{
    StaffFailureDelay::clock = saved;
}

void FakeStaffClock::advance(long long ms)
{
    now.sinceBootMs += ms;
    now.wallMs += ms;
}

void FakeStaffClock::reboot(long long wallMs)
{
    now.bootId = bootId(++boots);
    now.sinceBootMs = 5 * 1000;
    now.wallMs += wallMs;
}

void FakeStaffClock::setWallClock(long long ms)
{
    now.wallMs += ms;
}
