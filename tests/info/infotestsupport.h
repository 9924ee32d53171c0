#ifndef ZENTRAVOX_TESTS_INFO_INFOTESTSUPPORT_H
#define ZENTRAVOX_TESTS_INFO_INFOTESTSUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#define Uses_TApplication
#define Uses_TDialog
#define Uses_TScrollBar
#include <tvision/tv.h>
#include <tvision/theadless.h>
#include <tvision/tplatform.h>

#include "common/zentravox.h"

// The viewer and the changelog dialog read files named relative to the current directory, so
// every test runs in a fresh temporary directory of its own; the previous working directory is
// restored and the directory removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string dir;
    std::string previousDir;
};

void writeFileBytes(const std::string& name, const std::string& bytes);

// Lines joined by LF, each ended by one.
std::string linesOfText(const std::vector<std::string>& lines);

// Lines "line 1", "line 2", ... "line count".
std::vector<std::string> numberedLines(int count);

// An application with the launcher's own menu bar and status line, so that keys take the same
// road as in the program, on a headless 80 x 25 screen.
class InfoTestApp : public TApplication {
public:
    InfoTestApp() noexcept;
};

// A test on the headless screen, in its own temporary directory.
class HeadlessInfoTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally on the desktop through the script, destroys it and returns the
    // command it ended with.
    ushort runDialog(TDialog* dialog);
    // A point given in desktop coordinates, on the screen.
    TPoint onScreen(int x, int y) const;
    // Text of the screen from (x, y) of the desktop.
    std::string desktopText(int x, int y, int width) const;

    THeadlessDriver driver {80, 25};
    InfoTestApp* app = nullptr;
};

// The subviews of a group in the order they were inserted.
std::vector<TView*> subviewsInInsertionOrder(TGroup* group);

struct DialogScrollBars {
    TScrollBar* vertical = nullptr;
    TScrollBar* horizontal = nullptr;
};
DialogScrollBars scrollBarsOf(TGroup* group);

#endif
