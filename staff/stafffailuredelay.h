#ifndef ZENTRAVOX_STAFF_STAFFFAILUREDELAY_H
#define ZENTRAVOX_STAFF_STAFFFAILUREDELAY_H

#include <string>

#include "staff/staffclock.h"
#include "staff/stafffailurefile.h"

// After a wrong staff password, the next one is taken only after a delay that doubles with each
// wrong one in a row: 1, 2, 4, 8, 16, 32 s, then 60 s for every further one. A mistyped password
// costs staff a second; a keyboard that guesses gets about 60 tries an hour instead of
// thousands, and staff who forgot the Caps Lock wait a minute at most. The right password starts
// the count again, and so does a quarter of an hour without a wrong one: longer than the longest
// delay, so that waiting for it is no quicker way to guess than waiting out the delays.
const long long staffFirstFailureDelayMs = 1000;
const long long staffFailureDelayLimitMs = 60 * 1000;
const long long staffFailuresForgottenAfterMs = 15 * 60 * 1000;

// The delay after failures wrong passwords in a row.
long long staffFailureDelayMs(int failures);

// The wrong passwords in a row as the state file (stafffailurefile.h) and this process know
// them. The process keeps its own copy as well, so that a file that cannot be written (no home
// directory, a full or read-only disk) still leaves the delay in place while the launcher runs;
// and whatever the file says, no delay is longer than staffFailureDelayLimitMs from now.
class StaffFailureDelay {
public:
    // Now; a test puts its own clock in its place.
    static StaffClockReading (*clock)();

    // The record as it is now: the file's or this process's, whichever delays longer.
    explicit StaffFailureDelay(std::string path = staffFailureFilePath());

    // Wrong passwords in a row, not yet forgotten.
    int failures() const;
    // Milliseconds until the next password is taken; 0 when it is taken now.
    long long remainingMs() const;

    // An attempt is counted before its password is checked, so that nothing that ends the
    // launcher during the check escapes the delay; a right password then clears the count.
    void recordFailure();
    void recordSuccess();

private:
    std::string path;
    StaffFailureRecord record;

    static int failuresOf(const StaffFailureRecord& counted, const StaffClockReading& now);
    static long long remainingMsOf(const StaffFailureRecord& counted, const StaffClockReading& now);
};

#endif
