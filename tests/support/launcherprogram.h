#ifndef ZENTRAVOX_TESTS_SUPPORT_LAUNCHERPROGRAM_H
#define ZENTRAVOX_TESTS_SUPPORT_LAUNCHERPROGRAM_H

#include "app/tzentravoxapp.h"
#include "support/exitguard.h"
#include "support/launchershell.h"

// The top rung: the program as main runs it. Its application (TZentravoxApp, or a class derived
// from it) shows the launcher from its constructor, so a test writes the whole script first,
// starting with what the launcher at start-up gets, and then calls runProgram. A launch ends the
// program with exit(0), so process exits are forbidden while a test runs.
template <class App = TZentravoxApp>
class LauncherProgramTest : public LauncherAppTest<App, AppStart::byTheTest> {
protected:
    void SetUp() override
    {
        LauncherAppTest<App, AppStart::byTheTest>::SetUp();
        forbidProcessExit(true);
    }
    void TearDown() override
    {
        forbidProcessExit(false);
        LauncherAppTest<App, AppStart::byTheTest>::TearDown();
    }

    // Builds the application and runs it to its end; the script must have been played to its
    // end. The application is kept until the test ends, for the test to look at.
    void runProgram()
    {
        this->startApp();
        this->app->run();
        this->expectScriptPlayed("the program");
    }
};

#endif
