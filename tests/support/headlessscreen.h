#ifndef ZENTRAVOX_TESTS_SUPPORT_HEADLESSSCREEN_H
#define ZENTRAVOX_TESTS_SUPPORT_HEADLESSSCREEN_H

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <tvision/tv.h>
#include <tvision/theadless.h>

// The first rung of the test ladder: an 80 x 25 headless screen installed as the platform for
// each test, and the script of input that the event loops play. The rungs above add a framework
// application (frameworkapp.h), the launcher's shell in its directory (launchershell.h) and the
// program as main runs it (launcherprogram.h).
class HeadlessScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a step that fails the test when an event loop ever reaches it: what comes before it
    // must end every loop.
    void neverReached(const char* what);
    // Fails the test unless the script was played to its end, the steps of neverReached aside:
    // a dialog or program that ended early leaves steps behind.
    void expectScriptPlayed(const char* by) const;
    // Expects the screen as the last flush left it to show these rows, top first, one per row of
    // the screen; trailing blanks on either side do not count. A mismatch prints both screens.
    void expectScreen(const std::vector<std::string>& rows) const;

    THeadlessDriver driver{80, 25};

private:
    size_t unreachedSteps = 0;
};

#endif
