/*
 * Runs checks in a forked child that first gives up root, so the test runner keeps its own rights.
 * The outcome comes back as a ChildResult.
 */
#include "support/privilege.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

bool dropRootPrivileges()
{
    if (geteuid() != 0)
        return true;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    return setgroups(0, nullptr) == 0 && setgid(ordinaryGroup) == 0 && setuid(ordinaryUser) == 0 &&
           geteuid() == ordinaryUser;
}

ChildResult runAsOrdinaryUser(const std::function<bool()>& check)
{
    return runInChild([&check] {
        if (!dropRootPrivileges())
            return ChildResult::couldNotSetUp;
        return check() ? ChildResult::passed : ChildResult::failed;
    });
}

void expectAsOrdinaryUser(const std::function<void()>& checks)
{
    ChildResult result = runAsOrdinaryUser([&checks] {
        checks();
        // Assertion results stay in the child's memory, so they are turned into a return value.
        return !::testing::Test::HasFailure();
    });
    ASSERT_TRUE(result != ChildResult::couldNotSetUp) << "cannot give up root in a child process";
    EXPECT_TRUE(result == ChildResult::passed) << "a check run as an ordinary user failed";
}
