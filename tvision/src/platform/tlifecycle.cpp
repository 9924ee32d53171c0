#include "platform/tlifecycle.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <unistd.h>

#include <tvision/tplatform.h>

#include "platform/tfdwrite.h"

namespace {

volatile std::sig_atomic_t emergency = 0;
bool installed = false;

// Memory set aside so that the first shortage can still be survived; the framework's allocator
// gives it up before it gives up the program.
const size_t safetyPoolSize = 64 * 1024;
char* safetyPool = nullptr;

// Every signal whose default action ends the process (or dumps its core) without it being a
// fault of the program itself; the real-time signals, whose default is the same, are added at
// run time (their range is only known then). SIGKILL cannot be caught.
const int terminatingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTRAP, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ, SIGSYS,  SIGPROF, SIGVTALRM,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// The faults of the program: the terminal is restored whatever the process was started with.
const int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Those that stop the process: the terminal is given back meanwhile, unless the process was
// started with them ignored (as the kiosk loop starts it with SIGTSTP), which they stay.
const int stopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

template <class Action>
void forEachTerminatingSignal(Action action)
{
    for (int signalNumber : terminatingSignals)
        action(signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
        action(signalNumber);
}

void restoreTerminal() noexcept
{
    TPlatform::driver().close();
}

void restoreAtExit()
{
    restoreTerminal();
}

void outOfMemory()
{
    if (safetyPool) {
        delete[] safetyPool;
        safetyPool = nullptr;
        return; // operator new tries again
    }
    emergency = 1;
    restoreTerminal();
    static const char message[] = "Abnormal program termination\n";
    tfd::writeAll(STDERR_FILENO, message, sizeof(message) - 1);
    _exit(3);
}

// Restores, then lets the signal's default action end the process, so that whoever waits for
// it sees the signal (or the core dump of a crash).
void onFatalSignal(int signalNumber)
{
    emergency = 1;
    restoreTerminal();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signalNumber);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

// Gives the terminal back, stops with the signal's default action, and once continued puts the
// handler back and has the terminal taken again (also when the stop never happened: the kernel
// drops it in an orphaned process group).
void onStopSignal(int signalNumber)
{
    int savedErrno = errno;
    TPlatform::driver().suspendForStop();
    struct sigaction defaultAction {};
    struct sigaction handler {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, &handler);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signalNumber);
    sigset_t handlerMask;
    sigprocmask(SIG_UNBLOCK, &blocked, &handlerMask);
    raise(signalNumber);
    sigprocmask(SIG_SETMASK, &handlerMask, nullptr);
    sigaction(signalNumber, &handler, nullptr);
    TPlatform::driver().resumeAfterContinue();
    errno = savedErrno;
}

// Also after a SIGSTOP, which no handler sees: whoever continues the process may have used the
// terminal meanwhile.
void onContinue(int)
{
    int savedErrno = errno;
    TPlatform::driver().resumeAfterContinue();
    errno = savedErrno;
}

Boolean isIgnored(int signalNumber) noexcept
{
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

// A crash from a stack overflow leaves no stack to restore the terminal on; the handlers run on
// a stack of their own.
void installSignalStack()
{
    // Left unwritten, so that its pages cost no memory until a handler runs on them.
    static const size_t size = size_t(SIGSTKSZ) < 65536 ? 65536 : size_t(SIGSTKSZ);
    static char* const stack = new char[size];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = size;
    sigaltstack(&alternate, nullptr);
}

// The fatal signals and those of job control wait while the terminal is being given back or
// taken again.
void installSignalHandler(int signalNumber, void (*handler)(int), int flags = 0)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_ONSTACK | flags;
    sigemptyset(&action.sa_mask);
    forEachTerminatingSignal([&](int other) { sigaddset(&action.sa_mask, other); });
    for (int other : stopSignals)
        sigaddset(&action.sa_mask, other);
    sigaddset(&action.sa_mask, SIGCONT);
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void installLifecycleHandlers()
{
    if (installed)
        return;
    installed = true;
    safetyPool = new char[safetyPoolSize];
    std::atexit(restoreAtExit);
    std::set_new_handler(outOfMemory);
    installSignalStack();
    // A signal the process was started to ignore (nohup, a background job) stays ignored.
    forEachTerminatingSignal([](int signalNumber) {
        if (!isIgnored(signalNumber))
            installSignalHandler(signalNumber, onFatalSignal);
    });
    for (int signalNumber : crashSignals)
        installSignalHandler(signalNumber, onFatalSignal);
    for (int signalNumber : stopSignals)
        if (!isIgnored(signalNumber))
            installSignalHandler(signalNumber, onStopSignal, SA_RESTART);
    installSignalHandler(SIGCONT, onContinue, SA_RESTART);
}

Boolean inEmergencyExit() noexcept
{
    return emergency != 0;
}
