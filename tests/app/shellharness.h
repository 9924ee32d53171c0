#ifndef ZENTRAVOX_TESTS_APP_SHELLHARNESS_H
#define ZENTRAVOX_TESTS_APP_SHELLHARNESS_H

#include <gtest/gtest.h>

#define Uses_TEvent
#include <tvision/tv.h>
#include <tvision/theadless.h>

#include <string>
#include <vector>

#include "app/tzentravoxapp.h"
#include "support/dialogtitles.h"
#include "support/launcherprogram.h"
#include "support/views.h"

// The launcher's application object, watched: the commands that reach its handleEvent, and
// whether run() has begun. TProgInit is a virtual base, so the most derived class names the
// factories: those of TZentravoxApp.
class TWatchedApp : public TZentravoxApp {
public:
    TWatchedApp();

    void handleEvent(TEvent& event) override;
    void run() override;

    std::vector<ushort> commandsReceived;
    // Commands that the application left in the event, unhandled.
    std::vector<ushort> commandsLeft;
    bool running = false;
};

// The whole program, watched, in an empty scratch directory of its own (no launcher.cfg, so the
// catalogue is empty and nothing can be launched). Its constructor shows the launcher: scripts
// start with what closes it.
class ShellTest : public LauncherProgramTest<TWatchedApp> {
protected:
    // Screen rows 1 to 23, between the menu bar and the status line.
    std::string desktopRows() const;
};

// Standard colours of the menu bar, menu boxes and status line.
const TColorAttr normalAttr = 0x70, shortcutAttr = 0x74, disabledAttr = 0x78;
const TColorAttr selectedAttr = 0x20, selectedShortcutAttr = 0x24;

#endif
