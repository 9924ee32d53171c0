#ifndef TVISION_SRC_PLATFORM_TLIFECYCLE_H
#define TVISION_SRC_PLATFORM_TLIFECYCLE_H

#include <tvision/ttypes.h>

// Makes sure the terminal is given back on every way the process can end once the framework
// has taken the screen: the end of main, exit() from anywhere (atexit), every signal whose
// default action ends the process (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, ..., the
// real-time signals) unless the process was started with it ignored, the crash signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) always, and running out of memory. Each restores
// through the installed platform driver's close(); a signal is then raised again with its
// default action, so the exit status is the signal's (and a core is dumped where the default
// dumps one). Running out of
// memory first gives up a reserve kept for it, then prints "Abnormal program termination"
// and ends with status 3. Installing twice does nothing more.
void installLifecycleHandlers();

// True while the process ends from a signal handler or for lack of memory: a driver's close()
// must then restore the terminal with async-signal-safe calls only (write, tcsetattr).
Boolean inEmergencyExit() noexcept;

#endif
