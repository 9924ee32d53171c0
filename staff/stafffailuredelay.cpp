/*
 * Turns a count of wrong passwords and the time of the last one into a wait. The constructor picks
 * between the state file's record and this process's copy; after that the object works on its own
 * record and asks the clock anew at each call. A failure or a success changes that record first,
 * then the process's copy, then the file, so that a later object for the same path carries on from
 * there.
 */
#include "staff/stafffailuredelay.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// What this process knows, by state file: a record that could not be written stays here.
std::map<std::string, StaffFailureRecord>& remembered()
{
    static std::map<std::string, StaffFailureRecord> records;
    return records;
}

} // namespace

StaffClockReading (*StaffFailureDelay::clock)() = &readStaffClock;

long long staffFailureDelayMs(int failures)
{
    if (failures <= 0)
        return 0;
    // Doubling from the first delay reaches the limit well before the shift could overflow.
    const int doublings = std::min(failures - 1, 30);
    // 3 failures give 1000 << 2 = 4000 ms; 7 give 1000 << 6 = 64000, cut to 60000.
    return std::min(staffFirstFailureDelayMs << doublings, staffFailureDelayLimitMs);
}

StaffFailureDelay::StaffFailureDelay(std::string statePath) : path(std::move(statePath))
{
    const StaffClockReading now = clock();
    StaffFailureRecord fromFile;
    if (readStaffFailureFile(path, fromFile))
        record = fromFile;
    auto known = remembered().find(path);
    if (known == remembered().end())
        return;
    const StaffFailureRecord& inMemory = known->second;
    const long long fileLeft = remainingMsOf(record, now),
                    memoryLeft = remainingMsOf(inMemory, now);
    // With equal waits, as when both have run out, the higher count wins, so that the next failure
    // doubles from it.
    if (memoryLeft > fileLeft ||
        (memoryLeft == fileLeft && failuresOf(inMemory, now) > failuresOf(record, now)))
        record = inMemory;
}

int StaffFailureDelay::failures() const
{
    return failuresOf(record, clock());
}

long long StaffFailureDelay::remainingMs() const
{
    return remainingMsOf(record, clock());
}

void StaffFailureDelay::recordFailure()
{
    const StaffClockReading now = clock();
    // Counts on from failuresOf, so a count already forgotten starts again at 1.
    record.failures = failuresOf(record, now) + 1;
    record.last = now;
    remembered()[path] = record;
    writeStaffFailureFile(path, record);
}

void StaffFailureDelay::recordSuccess()
{
    record = StaffFailureRecord();
    remembered().erase(path);
    // A file that cannot be removed (its directory read-only) may still be rewritten.
    if (!removeStaffFailureFile(path)) {
        // The record was reset above, so the file then says 0 failures, which gives no delay.
        record.last = clock();
        writeStaffFailureFile(path, record);
    }
}

int StaffFailureDelay::failuresOf(const StaffFailureRecord& counted, const StaffClockReading& now)
{
    if (counted.failures <= 0 || msBetween(counted.last, now) >= staffFailuresForgottenAfterMs)
        return 0;
    return counted.failures;
}

long long StaffFailureDelay::remainingMsOf(const StaffFailureRecord& counted,
                                           const StaffClockReading& now)
{
    const long long delay = staffFailureDelayMs(failuresOf(counted, now));
    // With 3 failures, the last 1500 ms ago, 4000 - 1500 = 2500 ms are left.
    return std::max(delay - msBetween(counted.last, now), 0LL);
}
