#ifndef ZENTRAVOX_TESTS_CONFIG_CONFIGHARNESS_H
#define ZENTRAVOX_TESTS_CONFIG_CONFIGHARNESS_H

#include <gtest/gtest.h>

#define Uses_TButton
#define Uses_TGroup
#define Uses_TInputLine
#include <tvision/tv.h>

#include <string>

#include "support/catalogueentries.h"
#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/launchershell.h"
#include "support/views.h"

class TProgramListBox;

// Every test runs on the launcher's shell (launcher.cfg and launcher.pwd are named relative to
// the scratch directory it works in), so that Enter, Alt-E, Alt-X and F10 are routed as in the
// real program; the tests run the dialogs themselves.
class ConfigHarness : public LauncherShellTest {
protected:
    // Runs a configuration manager over the desktop until the script ends it; returns its result.
    ushort runConfigDialog();
};

// Views of a dialog, found by what they are.
TButton* buttonTitled(TGroup* dialog, const char* title);
TInputLine* inputAtRow(TGroup* dialog, int row);
// The text of the input line at that row of the dialog in front, or "(no field)".
std::string inputText(int row);
TProgramListBox* listOf(TGroup* dialog);
// The title of the focused button of the dialog in front, or "" when a button has no focus.
std::string focusedButtonTitle();

#endif
