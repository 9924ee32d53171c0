#ifndef ZENTRAVOX_CONFIG_STAFFSESSIONLOCK_H
#define ZENTRAVOX_CONFIG_STAFFSESSIONLOCK_H

#define Uses_TEvent
#include <tvision/tv.h>

#include <functional>

// How long the configuration manager, behind a staff password, may be left without input before
// it asks for the password again.
const long long staffSessionIdleLimitMs = 5 * 60 * 1000;

// One staff session: the configuration manager's run while launcher.pwd exists, with the entry
// editors it opens. Its idle clock is the time since the last input that the loops of the
// session (the manager's and the editor's) received. Such a loop sleeps no longer than the time
// left (TProgram::eventTimeoutMs) and gives the previous limit (none on the bundled framework)
// back after each wait, so that no other loop wakes for it. The message boxes of the session
// are not timed: the session locks once they are closed.
class StaffSessionLock {
public:
    // Milliseconds of a steady clock; a test puts its own clock in its place.
    static long long (*clock)();

    // Starts the session (armed only when launcher.pwd exists) for as long as it lives.
    StaffSessionLock();
    ~StaffSessionLock();
    StaffSessionLock(const StaffSessionLock&) = delete;
    StaffSessionLock& operator=(const StaffSessionLock&) = delete;

    // The next event of a dialog of the session, fetched by fetch (the dialog's base getEvent);
    // outside a session, fetch alone. Once the time is up, whatever woke the loop (nothing, or a
    // key of whoever came by) is dropped, and the password is asked for over the dialog: the
    // right one goes on with everything in place (the event is evNothing); any other answer ends
    // the session, after which every loop of it gets cmCancel, so that the editor and then the
    // manager end as their "~C~ancel" does.
    static void getEvent(TEvent& event, const std::function<void(TEvent&)>& fetch);

private:
    static StaffSessionLock* running;

    bool armed;
    bool ended;
    long long lastInputMs;

    void getTimedEvent(TEvent& event, const std::function<void(TEvent&)>& fetch);
    bool timedOut() const;
};

#endif
