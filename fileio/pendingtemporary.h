#ifndef ZENTRAVOX_FILEIO_PENDINGTEMPORARY_H
#define ZENTRAVOX_FILEIO_PENDINGTEMPORARY_H

#include <signal.h>

// The one temporary file that a save has made and not yet renamed or removed. While one is
// recorded, SIGINT, SIGTERM and SIGHUP first remove it and then go on to whatever handled them
// before (the framework's handler restores the terminal and ends the process; without one the
// default action ends it), so a signal during a save leaves no temporary file behind. A signal
// the process ignores stays ignored. Recording is done with those signals blocked (see
// TerminatingSignalsBlocked), so that the handler never sees half a path.

// Records path and puts the handlers in place; false when the path does not fit the record (the
// file is then not removed by a signal, only by the next save's clean-up).
bool recordPendingTemporary(const char* path);

// Forgets the recorded path and gives the signals back to the handlers they had before.
void forgetPendingTemporary();

// Holds SIGINT, SIGTERM and SIGHUP back for as long as it lives: one arriving meanwhile is
// delivered when it ends. For the steps that must not be cut in half, such as creating the
// temporary file and recording it, or the rename and forgetting it.
class TerminatingSignalsBlocked {
public:
    TerminatingSignalsBlocked();
    ~TerminatingSignalsBlocked();
    TerminatingSignalsBlocked(const TerminatingSignalsBlocked&) = delete;
    TerminatingSignalsBlocked& operator=(const TerminatingSignalsBlocked&) = delete;

private:
    sigset_t savedMask;
};

#endif
