/*
 * Registers a single atexit handler on first use and switches it by a flag, since a registered
 * handler cannot be removed.
 */
#include "support/exitguard.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

bool processExitForbidden = false;

void refuseForbiddenExit()
{
    if (!processExitForbidden)
        return;
    std::fputs("the process was ended in a test that expects it to go on\n", stderr);
    // Calling exit again from an exit handler is undefined, hence _exit.
    _exit(1);
}

} // namespace

void forbidProcessExit(bool forbidden)
{
    static bool registered = false;
    if (!registered) {
        std::atexit(refuseForbiddenExit);
        registered = true;
    }
    processExitForbidden = forbidden;
}
