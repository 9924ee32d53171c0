#ifndef ZENTRAVOX_TESTS_SUPPORT_FRAMEWORKAPP_H
#define ZENTRAVOX_TESTS_SUPPORT_FRAMEWORKAPP_H

#include <functional>
#include <string>

#define Uses_TDeskTop
#define Uses_TObject
#define Uses_TProgram
#define Uses_TView
#include <tvision/tv.h>

#include "support/headlessscreen.h"

// When the application of a fixture is built: before each test, or by the test itself, for an
// application whose constructor already runs dialogs and so plays the test's script.
enum class AppStart { inSetUp, byTheTest };

// The second rung: an application of class App (a TApplication) on the headless screen,
// destroyed after each test.
template <class App, AppStart start = AppStart::inSetUp>
class FrameworkAppTest : public HeadlessScreenTest {
protected:
    void SetUp() override
    {
        HeadlessScreenTest::SetUp();
        if (start == AppStart::inSetUp && !HasFatalFailure())
            startApp();
    }
    void TearDown() override
    {
        TObject::destroy(app);
        app = nullptr;
        HeadlessScreenTest::TearDown();
    }

    void startApp() { app = new App; }

    // Runs view modally on the desktop through the script, hands its end command to afterwards
    // (which may still read the view), destroys the view and returns the command. The script
    // must have been played to its end.
    ushort runDialog(TView* view, const std::function<void(ushort)>& afterwards = {})
    {
        ushort result = TProgram::deskTop->execView(view);
        if (afterwards)
            afterwards(result);
        TObject::destroy(view);
        expectScriptPlayed("the dialog");
        return result;
    }

    // A point given in desktop coordinates, on the screen.
    TPoint onScreen(int x, int y) const { return TProgram::deskTop->origin + TPoint{x, y}; }
    // Text of the screen from (x, y) of the desktop.
    std::string desktopText(int x, int y, int width) const
    {
        TPoint at = onScreen(x, y);
        return driver.text(at.x, at.y, width);
    }

    App* app = nullptr;
};

#endif
