#ifndef ZENTRAVOX_TESTS_INFO_INFOHARNESS_H
#define ZENTRAVOX_TESTS_INFO_INFOHARNESS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#define Uses_TDialog
#define Uses_TScrollBar
#include <tvision/tv.h>

#include "common/zentravox.h"
#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/launchershell.h"
#include "support/views.h"

// The viewer and the changelog dialog read files named relative to the current directory, so
// every test runs on the launcher's shell, in a scratch directory of its own.
using HeadlessInfoTest = LauncherShellTest;

// Lines joined by LF, each ended by one.
std::string linesOfText(const std::vector<std::string>& lines);

// Lines "line 1", "line 2", ... "line count".
std::vector<std::string> numberedLines(int count);

struct DialogScrollBars {
    TScrollBar* vertical = nullptr;
    TScrollBar* horizontal = nullptr;
};
DialogScrollBars scrollBarsOf(TGroup* group);

#endif
