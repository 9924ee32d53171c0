#include <gtest/gtest.h>

#define Uses_TKeys
#include <tvision/tv.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "support/catalogueentries.h"
#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/launcherprogram.h"
#include "support/views.h"

namespace {

// The whole program as main runs it: start-up with the launcher, the event loop, shutdown.
class ConfigInTheApplication : public LauncherProgramTest<> {
protected:
    // The first items of the launcher (at the top of the desktop) and of the manager.
    std::string launcherItem(int row, int width) const { return driver.text(3, 3 + row, width); }
    std::string managerItem(int row, int width) const { return driver.text(8, 5 + row, width); }
};

const std::vector<std::string> alphaBeta = {"Alpha|a.exe|C:\\A", "Beta|b.exe|"};

TEST_F(ConfigInTheApplication, UnsavedChangesShowAgainFromTheDesktopButNotInAFreshLauncher)
{
    const std::string fileBytes = savedFileBytes(alphaBeta);
    writeFileBytes("launcher.cfg", fileBytes);

    driver.check([&] { EXPECT_EQ(frontDialogTitle(), launcherTitle); })
        .key(kbEsc); // to the bare desktop
    driver.key(kbAltE).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), alphaBeta);
    });
    driver.key(kbDel).type("y").key(kbEsc).check([&] { // delete Alpha, then cancel: no question
        EXPECT_EQ(frontModalDialog(), nullptr);
    });
    driver.key(kbAltE).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), std::vector<std::string>{"Beta|b.exe|"});
        EXPECT_EQ(managerItem(0, 7), "0) Beta");
    });
    driver.key(kbEsc).check([&] { EXPECT_EQ(frontModalDialog(), nullptr); });
    driver.key(kbEnter).check([&] {
        EXPECT_EQ(frontDialogTitle(), launcherTitle);
        EXPECT_EQ(catalogueLines(), alphaBeta);
        EXPECT_EQ(launcherItem(0, 8), "0) Alpha");
    });
    driver.key(kbAltX);
    runProgram();
    EXPECT_EQ(readFileBytes("launcher.cfg"), fileBytes);
}

// A change kept in memory by a cancel is written by the next save of a manager opened from the
// desktop.
TEST_F(ConfigInTheApplication, ASaveAfterACancelWritesTheChangeKeptInMemory)
{
    writeFileBytes("launcher.cfg", savedFileBytes(alphaBeta));

    driver.key(kbEsc).key(kbAltE).key(kbDel).type("y").key(kbEsc);
    driver.key(kbAltE).check([&] { EXPECT_EQ(managerItem(0, 7), "0) Beta"); });
    driver.type("s").check([&] { EXPECT_EQ(frontModalDialog(), nullptr); });
    driver.key(kbAltX);
    runProgram();
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({"Beta|b.exe|"}));
}

TEST_F(ConfigInTheApplication, AltEInTheLauncherLeadsBackToAFreshLauncher)
{
    writeFileBytes("launcher.cfg", savedFileBytes(alphaBeta));

    driver.key(kbAltE).check([&] { EXPECT_EQ(frontDialogTitle(), managerTitle); });
    driver.key(kbIns)
        .key(kbTab)
        .type("Doom")
        .key(kbTab)
        .type("doom.exe")
        .key(kbTab)
        .type("C:\\GAMES")
        .key(kbEnter);
    driver.type("s").check([&] {
        EXPECT_EQ(frontDialogTitle(), launcherTitle);
        EXPECT_EQ(launcherItem(2, 7), "2) Doom");
    });
    driver.key(kbAltE).key(kbDel).type("y").key(kbEsc).check([&] {
        // The deletion was not saved, and the new launcher has read the file again.
        EXPECT_EQ(frontDialogTitle(), launcherTitle);
        EXPECT_EQ(programCount, 3);
    });
    driver.key(kbAltX);
    runProgram();
    EXPECT_EQ(readFileBytes("launcher.cfg"),
              savedFileBytes({"Alpha|a.exe|C:\\A", "Beta|b.exe|", "Doom|doom.exe|C:\\GAMES"}));
}

} // namespace
