#ifndef ZENTRAVOX_CONFIG_EVENTWAITLIMIT_H
#define ZENTRAVOX_CONFIG_EVENTWAITLIMIT_H

// While it lives, the event loop's waits end after at most the given milliseconds
// (TProgram::eventTimeoutMs), or after the framework's own limit where that is shorter (an
// installed Turbo Vision's loop comes round every few milliseconds anyway); the previous limit
// (none on the bundled framework) comes back when it ends, so that no other loop wakes for it.
class EventWaitLimit {
public:
    explicit EventWaitLimit(long long limitMs);
    ~EventWaitLimit();
    EventWaitLimit(const EventWaitLimit&) = delete;
    EventWaitLimit& operator=(const EventWaitLimit&) = delete;

private:
    int saved;
};

#endif
