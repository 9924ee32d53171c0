#include "support/childprocess.h"

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const int notStarted = -1;

} // namespace

int runInChild(const std::function<int()>& action)
{
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return notStarted;
    if (child == 0)
        _exit(action());
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return notStarted;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

ChildResult runInChild(const std::function<ChildResult()>& action)
{
    int status = runInChild(std::function<int()>([&action] { return int(action()); }));
    if (status == notStarted)
        return ChildResult::couldNotSetUp;
    if (status == int(ChildResult::passed) || status == int(ChildResult::couldNotSetUp))
        return ChildResult(status);
    return ChildResult::failed;
}
