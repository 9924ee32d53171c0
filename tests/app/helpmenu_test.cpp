#include <gtest/gtest.h>

#define Uses_TKeys
#include <tvision/tv.h>

#include <string>

#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/launcherprogram.h"

namespace {

// The whole program as main runs it, so the Help menu's items reach showChangelog and showAbout
// through the application's own command dispatch.
class HelpMenuTest : public LauncherProgramTest<> {
protected:
    // The top frame lines of the two dialogs: the desktop starts below the menu bar.
    bool changelogShown() const
    {
        return driver.rowText(1 + 2).find(changelogTitle) != std::string::npos;
    }
    bool aboutShown() const { return driver.rowText(1 + 4).find(aboutTitle) != std::string::npos; }
    std::string changelogTopRow(int width) const { return driver.text(6, 1 + 3, width); }
};

TEST_F(HelpMenuTest, ChangelogShowsTheFileAsItIsAtEachOpening)
{
    writeFileBytes("CHANGE.log", "version 1\n");
    driver.key(kbEsc); // the launcher at start-up, to the bare desktop
    driver.key(kbAltH).type("c").check([&] {
        EXPECT_TRUE(changelogShown());
        EXPECT_EQ(changelogTopRow(10), "version 1 ");
    });
    driver.key(kbEsc).check([&] {
        EXPECT_FALSE(changelogShown());
        writeFileBytes("CHANGE.log", "version 2\n");
    });
    driver.key(kbAltH).type("c").check([&] {
        EXPECT_TRUE(changelogShown());
        EXPECT_EQ(changelogTopRow(10), "version 2 ");
    });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

TEST_F(HelpMenuTest, ChangelogOpensWithoutTheFile)
{
    driver.key(kbEsc);
    driver.key(kbAltH).type("c").check([&] {
        EXPECT_TRUE(changelogShown());
        EXPECT_EQ(changelogTopRow(31), "Could not open CHANGE.log file ");
    });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

TEST_F(HelpMenuTest, EnterClosesTheAboutBoxAndOpensTheLauncherAgainAtTheDesktop)
{
    driver.key(kbEsc);
    driver.key(kbAltH).type("a").check([&] { EXPECT_TRUE(aboutShown()); });
    driver.key(kbEnter).check([&] { EXPECT_FALSE(aboutShown()); });
    // Back at the desktop, Enter belongs to the status line again.
    driver.key(kbEnter).check(
        [&] { EXPECT_NE(driver.screenText().find(launcherTitle), std::string::npos); });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

} // namespace
