// An installed Turbo Vision's event loop already comes round on its own: getEvent returns
// evNothing after at most TProgram::eventTimeoutMs milliseconds (20 by default), so the view that
// reads the descriptor sees it soon enough, and nothing needs registering. A nested loop hands
// its events to the views of its own modal view only, so it never reads the descriptor either.
#include "launcher/eventloopwake.h"

EventLoopWake::EventLoopWake(int descriptor) : fd(descriptor)
{
    (void)fd;
}

EventLoopWake::~EventLoopWake() {}
