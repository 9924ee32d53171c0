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
#include "support/exitguard.h"
#include "support/fileutil.h"
#include "support/filesizelimit.h"
#include "support/launchershell.h"
#include "support/privilege.h"
#include "support/scratchdir.h"
#include "support/views.h"

// The first six lines of every go.bat, CR LF included.
extern const char* const launchScriptHead;

// The launcher reads launcher.cfg and writes go.bat in the current directory, so every test
// runs in a scratch directory of its own, with process exits forbidden (a launch ends the
// process).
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

#endif
