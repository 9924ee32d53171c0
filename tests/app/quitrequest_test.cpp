// A quit asked for while the constructor still runs (the launcher at start-up ended with Alt-X)
// must end run() as soon as it starts, before the desktop takes any input.
#include "shellharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include "common/zentravox.h"

namespace {

// Asks for the quit as the launcher cycle does, from its own construction.
class TQuitWhileConstructed : public TWatchedApp {
public:
    TQuitWhileConstructed()
        : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar,
                    &TProgram::initDeskTop)
    {
        TEvent quit = commandEvent(cmQuit);
        handleEvent(quit);
        eventCleared = quit.what == evNothing;
    }

    bool eventCleared = false;
};

TEST_F(ShellTest, QuitAskedForDuringConstructionEndsRunBeforeAnyInput)
{
    driver.key(kbEsc); // closes the launcher at start-up
    neverReached("a quit asked for during construction");
    TQuitWhileConstructed* quitting = new TQuitWhileConstructed;
    app = quitting;
    EXPECT_TRUE(quitting->eventCleared);
    EXPECT_EQ(driver.pendingSteps(), 1u);
    app->run();
    EXPECT_EQ(driver.pendingSteps(), 1u);
}

TEST_F(ShellTest, AltXInTheLauncherAtStartUpEndsTheProgramWithoutTheDesktop)
{
    driver.check([&] { EXPECT_EQ(frontDialogTitle(), launcherTitle); });
    driver.key(kbAltX);
    neverReached("Alt-X in the launcher at start-up");
    runProgram();
    EXPECT_TRUE(app->running);
}

TEST_F(ShellTest, AltXInALauncherOpenedFromTheDesktopEndsTheProgram)
{
    driver.key(kbEsc).key(kbEnter).check([&] { EXPECT_EQ(frontDialogTitle(), launcherTitle); });
    driver.key(kbAltX);
    neverReached("Alt-X in a launcher opened from the desktop");
    runProgram();
}

// The request is used up by the run it ended: an application built afterwards in the same
// process starts and runs normally.
TEST_F(ShellTest, AQuitEndsOnlyTheRunItWasAskedFor)
{
    driver.key(kbAltX);
    runProgram();
    TObject::destroy(app);
    app = nullptr;

    driver.key(kbEsc).check([&] {
        EXPECT_EQ(frontDialogTitle(), "");
        EXPECT_TRUE(app->running);
    });
    driver.key(kbAltX);
    runProgram();
}

} // namespace
