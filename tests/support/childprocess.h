#ifndef ZENTRAVOX_TESTS_SUPPORT_CHILDPROCESS_H
#define ZENTRAVOX_TESTS_SUPPORT_CHILDPROCESS_H

#include <chrono>
#include <functional>

// Runs action in a forked child, so that a test may change what a process is allowed to do (its
// user, its file size limit) without changing the test runner. gtest assertions made in the
// child do not count: it reports only through its result, and it leaves through _exit, so that
// no exit handler of the runner runs in it.

// The child's exit status, 128 + the signal that ended it, or -1 when it could not be started
// or waited for.
int runInChild(const std::function<int()>& action);

// The same for an action that says whether the test passed, failed, or could not even be set up
// (so that the test should be skipped). A child that did not exit counts as failed.
enum class ChildResult { passed, failed, couldNotSetUp };
ChildResult runInChild(const std::function<ChildResult()>& action);

// Starts action in a child and kills it with SIGKILL after delay, wherever it is then; returns
// as runInChild does once the child is gone (128 + 9 when the kill ended it).
int runInChildKilledAfter(const std::function<int()>& action, std::chrono::microseconds delay);

#endif
