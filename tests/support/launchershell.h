#ifndef ZENTRAVOX_TESTS_SUPPORT_LAUNCHERSHELL_H
#define ZENTRAVOX_TESTS_SUPPORT_LAUNCHERSHELL_H

#define Uses_TApplication
#include <tvision/tv.h>

#include "support/frameworkapp.h"
#include "support/scratchdir.h"
#include "support/statehome.h"

// The framework part of the launcher's application object: its own status line and menu bar, so
// that keys take the same road as in the program, but without its start-up (no file loaded, no
// launcher shown): the tests run the dialogs themselves.
class LauncherShellApp : public TApplication {
public:
    LauncherShellApp() noexcept;
};

// Gives each test a scratch directory of its own as the current one (the launcher names its
// files relative to it), a state directory of its own (statehome.h) and an empty, allocated
// catalogue, as main starts with; the catalogue is released afterwards.
class LauncherSurroundings {
public:
    void enter();
    void leave();

private:
    ScratchDir scratch;
    StateHome stateHome;
};

// The third rung: the launcher's application of class App in its surroundings.
template <class App, AppStart start = AppStart::inSetUp>
class LauncherAppTest : public FrameworkAppTest<App, start> {
protected:
    void SetUp() override
    {
        surroundings.enter();
        if (!::testing::Test::HasFatalFailure())
            FrameworkAppTest<App, start>::SetUp();
    }
    void TearDown() override
    {
        FrameworkAppTest<App, start>::TearDown();
        surroundings.leave();
    }

private:
    LauncherSurroundings surroundings;
};

// The launcher's shell: a LauncherShellApp in the launcher's surroundings.
using LauncherShellTest = LauncherAppTest<LauncherShellApp>;

#endif
