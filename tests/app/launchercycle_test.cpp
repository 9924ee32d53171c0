#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#define Uses_TDeskTop
#define Uses_TProgram
#include <tvision/tv.h>

#include "catalogue/catalogue.h"
#include "config/tconfigdialog.h"
#include "launcher/tlauncherdialog.h"
#include "support/catalogueentries.h"
#include "support/fileutil.h"
#include "support/launcherprogram.h"

namespace {

// The real application object: its constructor shows the launcher before run() is called, so
// the script that a test sets up is played partly by the constructor and partly by run(). A
// run() that asks for more events than the script holds throws ScriptExhausted.
class LauncherCycleTest : public LauncherProgramTest<> {
protected:
    void expectLauncherOpen(const char* firstItem)
    {
        driver.check([this, firstItem] {
            EXPECT_NE(dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current), nullptr);
            EXPECT_EQ(driver.text(3, 3, int(std::strlen(firstItem))), firstItem);
        });
    }

    void expectBareDesktop()
    {
        driver.check([] { EXPECT_EQ(TProgram::deskTop->current, nullptr); });
    }
};

// The quit is asked for while the constructor still runs; run() must end at once, before the
// desktop asks for a single event.
TEST_F(LauncherCycleTest, AltXAtStartUpEndsRunBeforeItTakesInput)
{
    writeCatalogueFile(numberedEntries(3));
    expectLauncherOpen("0) Program 0");
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
}

// A quit launches nothing: a go.bat that an earlier launch left stays as it was.
TEST_F(LauncherCycleTest, AQuitLeavesAnEarlierScriptAsItWas)
{
    writeCatalogueFile(numberedEntries(3));
    const std::string earlierScript = "@echo off\r\nOLD.EXE\r\ncd %_CD%\r\n";
    writeFileBytes("go.bat", earlierScript);
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
    EXPECT_EQ(readFileBytes("go.bat"), earlierScript);
}

TEST_F(LauncherCycleTest, EscAtStartUpLeavesTheBareDesktop)
{
    writeCatalogueFile(numberedEntries(3));
    driver.key(kbEsc);
    expectBareDesktop();
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
}

TEST_F(LauncherCycleTest, EnterAtTheDesktopShowsTheLauncherAgain)
{
    writeCatalogueFile(numberedEntries(3));
    driver.key(kbEsc);
    expectBareDesktop();
    driver.key(kbEnter);
    expectLauncherOpen("0) Program 0");
    driver.key(kbEsc).key(kbAltS);
    expectLauncherOpen("0) Program 0");
    // Alt-X in a launcher opened from the desktop ends the program too.
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
}

// Alt-E leads through the configuration manager to a new launcher, built from the file as it is
// then; the manager's unsaved changes do not survive.
TEST_F(LauncherCycleTest, AltELeadsThroughTheConfigurationManagerToAFreshLauncher)
{
    writeCatalogueFile(numberedEntries(3));
    driver.key(kbAltE);
    driver.check([] {
        EXPECT_NE(dynamic_cast<TConfigDialog*>(TProgram::deskTop->current), nullptr);
        programs[0].setName("Changed in memory only");
    });
    driver.check([] { writeCatalogueFile({{"Saved elsewhere", "cmd", ""}}); });
    driver.key(kbEsc); // the change stays in memory until the new launcher loads the file
    expectLauncherOpen("0) Saved elsewhere");
    driver.check([] { EXPECT_EQ(programCount, 1); });
    // Many rounds keep working; each ends its dialogs before the next begins.
    for (int round = 0; round < 20; round++) {
        driver.key(kbAltE).key(kbEsc);
        expectLauncherOpen("0) Saved elsewhere");
    }
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
}

// The launcher follows launcher.cfg on disk only while it is the dialog in front: under the
// configuration manager the catalogue being edited stays as it is, and the next launcher shows
// the new file.
TEST_F(LauncherCycleTest, AChangeOnDiskIsNotReadUnderTheConfigurationManager)
{
    writeCatalogueFile(numberedEntries(3));
    driver.key(kbAltE);
    driver.check([] {
        writeFileBytes(".incoming", "Saved elsewhere|cmd|\r\n");
        ASSERT_EQ(std::rename(".incoming", "launcher.cfg"), 0);
    });
    driver.key(kbDown);
    driver.check([] {
        EXPECT_NE(dynamic_cast<TConfigDialog*>(TProgram::deskTop->current), nullptr);
        EXPECT_EQ(programCount, 3);
        EXPECT_STREQ(programs[0].name, "Program 0");
    });
    driver.key(kbEsc);
    expectLauncherOpen("0) Saved elsewhere");
    driver.key(kbAltX);
    EXPECT_NO_THROW(runProgram());
}

} // namespace
