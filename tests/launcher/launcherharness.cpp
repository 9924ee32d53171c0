#include "launcher/launcherharness.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "launcher/tlauncherdialog.h"

const char* const LAUNCH_SCRIPT_HEAD =
    "@echo off\r\n"
    ">temp1.bat echo @PROMPT SET _CD=$P\r\n"
    ">temp2.bat command /c temp1.bat\r\n"
    "call temp2.bat\r\n"
    "del temp1.bat\r\n"
    "del temp2.bat\r\n";

namespace {

bool processExitForbidden = false;

void refuseForbiddenExit()
{
    if (!processExitForbidden)
        return;
    std::fputs("the process was ended in a test that expects it to go on\n", stderr);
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

void ExitGuardedDirTest::SetUp()
{
    ScratchDirTest::SetUp();
    forbidProcessExit(true);
}

void ExitGuardedDirTest::TearDown()
{
    forbidProcessExit(false);
    ScratchDirTest::TearDown();
}

void HeadlessLauncherTest::SetUp()
{
    LauncherShellTest::SetUp();
    forbidProcessExit(true);
    // Launches are tested in death tests, whose child must share this test's scratch directory
    // and application: a plain fork, not a new run of the test from the start.
    GTEST_FLAG_SET(death_test_style, "fast");
}

void HeadlessLauncherTest::TearDown()
{
    forbidProcessExit(false);
    LauncherShellTest::TearDown();
}

void ExitGuardedProgramTest::SetUp()
{
    LauncherProgramTest::SetUp();
    forbidProcessExit(true);
}

void ExitGuardedProgramTest::TearDown()
{
    forbidProcessExit(false);
    LauncherProgramTest::TearDown();
}

ushort HeadlessLauncherTest::runLauncher()
{
    return runDialog(new TLauncherDialog);
}
