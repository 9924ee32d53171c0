/*
 * Keeps one path in static storage, where a signal handler can read it without allocating.
 * Recording stores the path before the handlers go in, and forgetting empties it and puts the
 * previous actions back. Both block the signals themselves, yet may run inside a caller's own
 * block, because each blocker restores the mask it found.
 */
#include "fileio/pendingtemporary.h"

#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace {

const int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int signalCount = sizeof terminatingSignals / sizeof terminatingSignals[0];

// Only ever changed with the signals blocked; read by the handler.
char pendingPath[4096];
struct sigaction previousActions[signalCount];
// True while our handler is in place and previousActions holds the action to give back.
bool replaced[signalCount];

void restorePreviousActions()
{
    for (int i = 0; i < signalCount; ++i)
        if (replaced[i])
            sigaction(terminatingSignals[i], &previousActions[i], nullptr);
    for (bool& flag : replaced)
        flag = false;
}

// Everything here is async-signal-safe: unlink, sigaction and raise. The signal is blocked while
// the handler runs, so the raised one reaches the previous action as soon as this returns.
void removePendingTemporary(int signalNumber)
{
    if (pendingPath[0] != '\0')
        unlink(pendingPath);
    pendingPath[0] = '\0';
    restorePreviousActions();
    raise(signalNumber);
}

bool isIgnored(const struct sigaction& action)
{
    // sa_handler means something only without SA_SIGINFO, as the two handler fields may share
    // storage.
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

void installHandlers()
{
    struct sigaction action {};
    action.sa_handler = removePendingTemporary;
    action.sa_flags = SA_ONSTACK;
    // The handler runs with all three signals blocked, so a second one cannot interrupt the
    // removal.
    sigemptyset(&action.sa_mask);
    for (int other : terminatingSignals)
        sigaddset(&action.sa_mask, other);
    for (int i = 0; i < signalCount; ++i) {
        // A signal already replaced is skipped before the query, which would otherwise save our
        // own handler as the previous action and lose the real one.
        if (replaced[i] || sigaction(terminatingSignals[i], nullptr, &previousActions[i]) != 0 ||
            isIgnored(previousActions[i]))
            continue;
        replaced[i] = sigaction(terminatingSignals[i], &action, nullptr) == 0;
    }
}

sigset_t terminatingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : terminatingSignals)
        sigaddset(&set, signalNumber);
    return set;
}

} // namespace

bool recordPendingTemporary(const char* path)
{
    TerminatingSignalsBlocked blocked;
    size_t length = std::strlen(path);
    if (length >= sizeof pendingPath)
        return false;
    // The terminating null is copied too, so the longest path that fits has 4095 characters.
    std::memcpy(pendingPath, path, length + 1);
    installHandlers();
    return true;
}

void forgetPendingTemporary()
{
    TerminatingSignalsBlocked blocked;
    pendingPath[0] = '\0';
    restorePreviousActions();
}

TerminatingSignalsBlocked::TerminatingSignalsBlocked()
{
    sigset_t set = terminatingSignalSet();
    sigprocmask(SIG_BLOCK, &set, &savedMask);
}

TerminatingSignalsBlocked::~TerminatingSignalsBlocked()
{
    sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}
