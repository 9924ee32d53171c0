#ifndef ZENTRAVOX_CONFIG_STAFFSESSIONLOCK_H
#define ZENTRAVOX_CONFIG_STAFFSESSIONLOCK_H

// How long the configuration manager, behind a staff password, may be left without input before
// it asks for the password again.
const long long STAFF_SESSION_IDLE_LIMIT_MS = 5 * 60 * 1000;

// The idle clock of one staff session, armed only while launcher.pwd exists: the time since the
// last input the session saw. While it lives, the framework's event loop sleeps no longer than
// the time left (TProgram::eventTimeout), so that an idle manager wakes when the time is up; the
// previous limit (none on the bundled framework) comes back when it ends, so that no other loop
// wakes for it.
class StaffSessionLock {
public:
    // Milliseconds of a steady clock; a test puts its own clock in its place.
    static long long (*clock)();

    StaffSessionLock();
    ~StaffSessionLock();
    StaffSessionLock(const StaffSessionLock&) = delete;
    StaffSessionLock& operator=(const StaffSessionLock&) = delete;

    // True when the session is armed and no input came for STAFF_SESSION_IDLE_LIMIT_MS.
    bool timedOut() const;
    // Input came (or the password was given again): the time starts anew.
    void restart();
    // Lets the next wait of the event loop last no longer than the time left, and gives the
    // loop its own limit back: the session's own loop is the one that is timed, not the loops
    // of the dialogs it opens.
    void limitTheNextWait() const;
    void endTheWaitLimit() const;

private:
    bool armed;
    long long lastInputMs;
    int savedEventTimeout;
};

#endif
