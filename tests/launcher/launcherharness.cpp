#include "launcher/launcherharness.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "catalogue/catalogue.h"
#include "launcher/tlauncherdialog.h"

void writeCatalogueFile(const std::vector<CatalogueLine>& entries)
{
    std::string text;
    for (const CatalogueLine& entry : entries)
        text += entry.name + "|" + entry.command + "|" + entry.path + "\r\n";
    writeFileBytes("launcher.cfg", text);
}

std::vector<CatalogueLine> numberedEntries(int count)
{
    std::vector<CatalogueLine> entries;
    for (int i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        entries.push_back({"Program " + n, "run-" + n, "dir-" + n});
    }
    return entries;
}

void fillCatalogue(const std::vector<CatalogueLine>& entries)
{
    cleanupPrograms();
    initPrograms();
    for (const CatalogueLine& line : entries) {
        ASSERT_TRUE(ensureCapacity());
        ProgramEntry& entry = programs[programCount++];
        entry.setName(line.name.c_str());
        entry.setCommand(line.command.c_str());
        entry.setPath(line.path.c_str());
    }
}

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
    HeadlessAppTest::SetUp();
    forbidProcessExit(true);
    // Launches are tested in death tests, whose child must share this test's scratch directory
    // and application: a plain fork, not a new run of the test from the start.
    GTEST_FLAG_SET(death_test_style, "fast");
}

void HeadlessLauncherTest::TearDown()
{
    forbidProcessExit(false);
    HeadlessAppTest::TearDown();
}

ushort HeadlessLauncherTest::runLauncher()
{
    return runDialog(new TLauncherDialog);
}
