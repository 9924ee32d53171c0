#ifndef ZENTRAVOX_TESTS_CONFIG_CONFIGHARNESS_H
#define ZENTRAVOX_TESTS_CONFIG_CONFIGHARNESS_H

#include <gtest/gtest.h>

#define Uses_TApplication
#define Uses_TButton
#define Uses_TGroup
#define Uses_TInputLine
#define Uses_TView
#include <tvision/tv.h>
#include <tvision/theadless.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fileutil.h"
#include "support/headlessapp.h"

class TProgramListBox;

// One catalogue entry as a test writes it; a null pointer stands for a null field.
struct EntryTexts {
    const char* name;
    const char* command;
    const char* path;
};

// Every test runs in a scratch directory of its own (launcher.cfg is named relative to the
// current directory), with an empty catalogue and the launcher's own status line and menu bar, so
// that Enter, Alt-E, Alt-X and F10 are routed as in the real program; the tests run the dialogs
// themselves.
class ConfigHarness : public HeadlessAppTest {
protected:
    // Runs a configuration manager over the desktop until the script ends it; returns its result.
    ushort runConfigDialog();
    // Runs view modally over the desktop, destroys it and returns the result; the script must
    // have been played to its end.
    ushort runDialog(TGroup* view);
};

// Replaces the catalogue with these entries.
void setCatalogue(const std::vector<EntryTexts>& entries);
// The catalogue as "name|command|path" lines ("(null)" for a null field).
std::vector<std::string> catalogueLines();

// The modal view in front: the one the running loop belongs to.
TGroup* topDialog();
std::string titleOf(TView* view);
// The dialog in front is modal and has this title.
bool isOpen(const char* title);

// Views of a dialog, found by what they are.
TButton* buttonTitled(TGroup* dialog, const char* title);
TInputLine* inputAtRow(TGroup* dialog, int row);
// The text of the input line at that row of the dialog in front, or "(no field)".
std::string inputText(int row);
TProgramListBox* listOf(TGroup* dialog);
// The title of the focused button of the dialog in front, or "" when a button has no focus.
std::string focusedButtonTitle();
// The static text of the message box in front.
std::string messageText();

// launcher.cfg as saveConfig writes these entry lines.
std::string savedFileBytes(const std::vector<std::string>& entryLines);

#endif
