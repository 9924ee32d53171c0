#ifndef ZENTRAVOX_LAUNCHER_EVENTLOOPWAKE_H
#define ZENTRAVOX_LAUNCHER_EVENTLOOPWAKE_H

// While it lives, the modal loop that ran when it was made comes round when the descriptor
// becomes readable: getEvent hands out evNothing, and the view that fetched it can read the
// descriptor. A loop nested inside that one (a message box) is not woken by it, so make it in
// the view's execute(), not in its constructor, which runs before the view's own loop does.
// There are two of these, one for each framework the launcher builds on (see the .cpp files).
class EventLoopWake {
public:
    explicit EventLoopWake(int fd);
    ~EventLoopWake();
    EventLoopWake(const EventLoopWake&) = delete;
    EventLoopWake& operator=(const EventLoopWake&) = delete;

private:
    int fd;
};

#endif
