/*
 * Forks a child for an action and folds every outcome into one int: exit status, signal or failure
 * to start. The ChildResult overload runs on top of the int one and translates that number back.
 */
#include "support/childprocess.h"

#include <cstdio>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int notStarted = -1;

pid_t startChild(const std::function<int()>& action)
{
    // Pending stdio output would be copied into the child by fork and could then appear twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0)
        _exit(action());
    return child;
}

int waitForChild(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return notStarted;
    // A child ended by SIGALRM (14) gives 142.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

int runInChild(const std::function<int()>& action)
{
    pid_t child = startChild(action);
    return child < 0 ? notStarted : waitForChild(child);
}

int runInChildKilledAfter(const std::function<int()>& action, std::chrono::microseconds delay)
{
    pid_t child = startChild(action);
    if (child < 0)
        return notStarted;
    std::this_thread::sleep_for(delay);
    // A child that has already exited keeps its pid until waitpid, so the signal cannot hit
    // another process.
    kill(child, SIGKILL);
    return waitForChild(child);
}

ChildResult runInChild(const std::function<ChildResult()>& action)
{
    int status = runInChild(std::function<int()>([&action] { return int(action()); }));
    if (status == notStarted)
        return ChildResult::couldNotSetUp;
    if (status == int(ChildResult::passed) || status == int(ChildResult::couldNotSetUp))
        return ChildResult(status);
    // Covers death by signal too, such as 137 after SIGKILL.
    return ChildResult::failed;
}
