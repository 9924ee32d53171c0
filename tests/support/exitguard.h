#ifndef ZENTRAVOX_TESTS_SUPPORT_EXITGUARD_H
#define ZENTRAVOX_TESTS_SUPPORT_EXITGUARD_H

// A launch ends the program through exit(0), which in a test would end the test runner with
// success, the rest of the test unrun. While exits are forbidden, an exit turns into status 1
// with a message instead; a death test that expects the exit allows it again in its child.
void forbidProcessExit(bool forbidden);

#endif
