#ifndef ZENTRAVOX_TESTS_LAUNCHER_LAUNCHERHARNESS_H
#define ZENTRAVOX_TESTS_LAUNCHER_LAUNCHERHARNESS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tvision/tv.h>
#include <tvision/theadless.h>

#include "support/catalogueentries.h"
#include "support/childprocess.h"
#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/filesizelimit.h"
#include "support/launcherprogram.h"
#include "support/launchershell.h"
#include "support/privilege.h"
#include "support/scratchdir.h"
#include "support/views.h"

// The first six lines of every go.bat, CR LF included.
extern const char* const LAUNCH_SCRIPT_HEAD;

// A test of this suite must never end the process by accident: a launch calls exit(0), which
// would make the test runner look successful. While armed, an exit turns into status 1 with a
// message; death tests disarm it in their child.
void forbidProcessExit(bool forbidden);

// The launcher reads launcher.cfg and writes go.bat in the current directory, so every test
// runs in a scratch directory of its own, with process exits forbidden.
class ExitGuardedDirTest : public ScratchDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same on the launcher's shell, so that keys take the same road as in the program.
class HeadlessLauncherTest : public LauncherShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a new launcher dialog through the script, destroys it and returns how it ended.
    ushort runLauncher();
    std::string screenRow(int y) const { return driver.rowText(y); }
};

// The same for the whole program, as main runs it.
class ExitGuardedProgramTest : public LauncherProgramTest<> {
protected:
    void SetUp() override;
    void TearDown() override;
};

#endif
