#ifndef ZENTRAVOX_TESTS_SUPPORT_HEADLESSAPP_H
#define ZENTRAVOX_TESTS_SUPPORT_HEADLESSAPP_H

#include <string>

#define Uses_TApplication
#include <tvision/tv.h>
#include <tvision/theadless.h>

#include "support/scratchdir.h"

// The framework part of the launcher's application object: its own status line and menu bar, so
// that keys take the same road as in the program, but without its start-up (no file loaded, no
// launcher shown): the tests run the dialogs themselves.
class LauncherShellApp : public TApplication {
public:
    LauncherShellApp() noexcept;
};

// Each test runs in a scratch directory of its own with an empty catalogue, and an 80 x 25
// headless screen for the program or the dialogs that the test may start. The catalogue is
// released afterwards.
class HeadlessDirTest : public ScratchDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    THeadlessDriver driver {80, 25};
};

// Adds a LauncherShellApp on the screen.
class HeadlessAppTest : public HeadlessDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the view modally on the desktop through the script, destroys it and returns the
    // command it ended with.
    ushort runDialog(TView* view);
    // A point given in desktop coordinates, on the screen.
    TPoint onScreen(int x, int y) const;
    // Text of the screen from (x, y) of the desktop.
    std::string desktopText(int x, int y, int width) const;

    LauncherShellApp* app = nullptr;
};

#endif
