#include "launcher/launcherharness.h"

#include "launcher/tlauncherdialog.h"

const char* const launchScriptHead = "@echo off\r\n"
                                     ">temp1.bat echo @PROMPT SET _CD=$P\r\n"
                                     ">temp2.bat command /c temp1.bat\r\n"
                                     "call temp2.bat\r\n"
                                     "del temp1.bat\r\n"
                                     "del temp2.bat\r\n";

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

ushort HeadlessLauncherTest::runLauncher()
{
    return runDialog(new TLauncherDialog);
}
