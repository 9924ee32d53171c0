#ifndef ZENTRAVOX_STAFF_STAFFFAILUREFILE_H
#define ZENTRAVOX_STAFF_STAFFFAILUREFILE_H

#include <string>

#include "staff/staffclock.h"

// The wrong staff passwords in a row and when the last one was given, kept in a small file of
// the user the launcher runs as, so that the delay they earn outlives Alt-X and a restart of
// the launcher. It is not kept beside launcher.cfg: the catalogue directory may be read-only to
// that user, and is shared by whoever reads the catalogue.
struct StaffFailureRecord {
    int failures = 0;
    StaffClockReading last;
};

// The file, in the user's state directory ($XDG_STATE_HOME/zentravox, by default
// ~/.local/state/zentravox); "" when the user has no home directory to keep it in.
std::string staffFailureFilePath();

// The record the file holds (0 failures once a right password reset it where the file could be
// rewritten but not removed). False when there is none: no file, or one that cannot be read or
// holds no valid record (it is replaced at the next failure).
bool readStaffFailureFile(const std::string& path, StaffFailureRecord& record);

// Replaces the file at once (creating its directory) with one holding record, readable and
// writable only by its owner. False, with errno set and the old file left as it was, when
// anything failed.
bool writeStaffFailureFile(const std::string& path, const StaffFailureRecord& record);

// Removes the file. True when it is gone, also when there was none.
bool removeStaffFailureFile(const std::string& path);

#endif
