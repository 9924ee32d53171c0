/*
 * Drives the entry editor by keys, typing and a click, and checks its fields, its result and the
 * texts it hands back. A test queues its script first; runEditor then opens the dialog, lets the
 * script play until a key ends it, and copies the texts out before the dialog is destroyed. Checks
 * inside the script see the live dialog, while those after runEditor see only the copied outcome.
 * Tables of cases cover the keys that close the editor and the entries it refuses to accept.
 */
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <ostream>
#include <string>

#include "common/zentravox.h"
#include "config/teditentrydialog.h"

namespace {

// These count from the top of the dialog, as inputAtRow compares them with a view's origin. The
// screen row is 4 more, so the name is on screen row 7.
const int nameRow = 3, commandRow = 6, pathRow = 9; // rows of the fields in the dialog

// What is left of an editor once it has closed: the command that ended it and copies of its texts,
// valid after the dialog is gone.
struct EditorOutcome {
    ushort result;
    std::string name, command, path;
};

class EntryEditor : public ConfigHarness {
protected:
    // Runs an editor over the desktop until the script ends it, and reads its texts back the way
    // the configuration manager does, between the end of the run and the destruction.
    EditorOutcome runEditor(const char* title, const char* name, const char* command,
                            const char* path)
    {
        TEditEntryDialog* dialog = new TEditEntryDialog(title, name, command, path);
        EditorOutcome outcome;
        // The callback runs inside runDialog, while the dialog still exists, so capturing the
        // local variables by reference is sound. The texts are read whatever the result, so tests
        // can check them after a Cancel as well.
        outcome.result = runDialog(dialog, [&](ushort) {
            // The fill of 'X' keeps a buffer that getData did not write from passing for an empty
            // text, as zeroed memory would. The path has the same size as the command.
            std::vector<char> nameBuffer(MAX_NAME_LENGTH, 'X'),
                commandBuffer(MAX_COMMAND_LENGTH, 'X'), pathBuffer(MAX_COMMAND_LENGTH, 'X');
            dialog->getData(nameBuffer.data(), commandBuffer.data(), pathBuffer.data());
            outcome.name = nameBuffer.data();
            outcome.command = commandBuffer.data();
            outcome.path = pathBuffer.data();
        });
        return outcome;
    }

    // An entry with three different short texts, so that fields swapped on the way in or out would
    // show.
    EditorOutcome runSampleEditor()
    {
        return runEditor(editEntryTitle, "Editor", "edit.com", "C:\\DOS");
    }
};

TEST_F(EntryEditor, AddOpensEmptyWithTheFocusOnCancel)
{
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), addEntryTitle);
        EXPECT_EQ(inputText(nameRow), "");
        EXPECT_EQ(inputText(commandRow), "");
        EXPECT_EQ(inputText(pathRow), "");
        EXPECT_EQ(focusedButtonTitle(), "~C~ancel");
        // The title stands in the dialog's top frame: 1 for the desktop's first row plus 3 for the
        // dialog's own position gives screen row 4.
        EXPECT_NE(driver.rowText(4).find(addEntryTitle), std::string::npos);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runEditor(addEntryTitle, "", "", "").result, cmCancel);
}

TEST_F(EntryEditor, EditOpensWithTheEntrysTextsOnScreen)
{
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(inputText(nameRow), "Editor");
        EXPECT_EQ(inputText(commandRow), "edit.com");
        EXPECT_EQ(inputText(pathRow), "C:\\DOS");
        EXPECT_EQ(focusedButtonTitle(), "~C~ancel");
        // The dialog stands at (10, 3) on the desktop, which begins on screen row 1.
        EXPECT_NE(driver.rowText(6).find("Name:"), std::string::npos);
        // A field draws its text one column in from its left edge: 10 for the dialog, 2 for the
        // field and 1 more give column 13.
        EXPECT_EQ(driver.text(13, 7, 6), "Editor");
        EXPECT_EQ(driver.text(13, 10, 8), "edit.com");
        EXPECT_EQ(driver.text(13, 13, 6), "C:\\DOS");
    });
    driver.key(kbEsc);
    runSampleEditor();
}

TEST_F(EntryEditor, NullTextsGiveEmptyFields)
{
    driver.check([&] {
        EXPECT_EQ(inputText(nameRow), "");
        EXPECT_EQ(inputText(pathRow), "");
    });
    driver.key(kbEsc);
    // The command is given, so that the test also shows that null texts beside it leave it intact.
    EditorOutcome outcome = runEditor(editEntryTitle, nullptr, "x.exe", nullptr);
    EXPECT_EQ(outcome.name, "");
    EXPECT_EQ(outcome.command, "x.exe");
    EXPECT_EQ(outcome.path, "");
}

// A key that closes the editor from its opening state, with the command it must give.
struct ClosingKey {
    const char* what;
    // The low byte carries the typed character, so "c" and "C" differ only there (0x63 and 0x43)
    // and both must work.
    ushort keyCode;
    ushort result;
};

void PrintTo(const ClosingKey& c, std::ostream* os)
{
    *os << c.what;
}

class EntryEditorClosing : public EntryEditor, public ::testing::WithParamInterface<ClosingKey> {};

// Right after opening the focus is on "~C~ancel", so the letters act on the buttons.
TEST_P(EntryEditorClosing, EndsWithTheButtonsCommandAndTheTextsUnchanged)
{
    // The key is the whole script: if it did not close the editor, nothing after it would.
    driver.key(GetParam().keyCode);
    EditorOutcome outcome = runSampleEditor();
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_EQ(outcome.name, "Editor");
    EXPECT_EQ(outcome.command, "edit.com");
    EXPECT_EQ(outcome.path, "C:\\DOS");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, EntryEditorClosing,
                         ::testing::Values(ClosingKey{"Space", 0x3920, cmCancel},
                                           ClosingKey{"c", 0x2E63, cmCancel},
                                           ClosingKey{"C", 0x2E43, cmCancel},
                                           ClosingKey{"AltC", kbAltC, cmCancel},
                                           ClosingKey{"Esc", kbEsc, cmCancel},
                                           ClosingKey{"o", 0x186F, cmOK},
                                           ClosingKey{"O", 0x184F, cmOK},
                                           ClosingKey{"AltO", kbAltO, cmOK}),
                         [](const ::testing::TestParamInfo<ClosingKey>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(EntryEditor, EnterInAFieldPressesOk)
{
    // Compares the views themselves, not their texts, so an empty or repeated text could not hide
    // a wrong focus.
    driver.key(kbTab).check(
        [&] { EXPECT_EQ(frontModalDialog()->current, inputAtRow(frontModalDialog(), nameRow)); });
    // With a field focused, no button stands in for the default one, so Enter goes to "~O~K".
    driver.key(kbEnter);
    EXPECT_EQ(runSampleEditor().result, cmOK);
}

// A focused button stands in for the default one: right after opening that is "~C~ancel".
TEST_F(EntryEditor, EnterPressesTheButtonShownAsDefault)
{
    // Three scripts follow, each used up by its own run. Every run makes a new editor, so each
    // starts again with the focus on "~C~ancel".
    driver.key(kbEnter);
    EXPECT_EQ(runSampleEditor().result, cmCancel);
    driver.key(kbShiftTab).key(kbEnter); // back onto "~O~K"
    EXPECT_EQ(runSampleEditor().result, cmOK);
    // The walk back from "~C~ancel" passes "~O~K" and then reaches Path, the last of the fields.
    driver.key(kbShiftTab).key(kbShiftTab).key(kbEnter); // into the Path field
    EXPECT_EQ(runSampleEditor().result, cmOK);
}

TEST_F(EntryEditor, StatusLineKeysAndUnlinkedLabelsDoNothing)
{
    // n and p, with "~C~ancel" focused, reach the labels, which take them and do nothing.
    driver.key(kbAltE).key(kbAltX).key(kbF10).key(kbAltN).key(kbAltP).type("nNpP");
    // The point is in screen coordinates; column 13 on screen row 6 is the first letter of the
    // label.
    driver.click(TPoint{13, 6}); // the "~N~ame:" label
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(focusedButtonTitle(), "~C~ancel");
        EXPECT_EQ(inputText(nameRow), "Editor");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runSampleEditor().result, cmCancel);
}

TEST_F(EntryEditor, LettersGoIntoTheFocusedFieldAndReplaceItsSelectedText)
{
    // Tab from "~C~ancel" wraps round to the Name field and selects its text.
    driver.key(kbTab).type("oc").key(kbTab).type("n");
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(inputText(nameRow), "oc");
        EXPECT_EQ(inputText(commandRow), "n");
    });
    // The plain letter would be typed into the field here, so the script needs Alt-O to press the
    // button.
    driver.key(kbAltO);
    EditorOutcome outcome = runSampleEditor();
    EXPECT_EQ(outcome.result, cmOK);
    EXPECT_EQ(outcome.name, "oc");
    EXPECT_EQ(outcome.command, "n");
    EXPECT_EQ(outcome.path, "C:\\DOS");
}

TEST_F(EntryEditor, FieldsTakeNoMoreThanTheirLimits)
{
    // Typing 20 characters more than the buffer size makes sure that the limit is passed and the
    // surplus is dropped. The size kept is one less than the constant, since the buffer also holds
    // the terminating null.
    driver.key(kbTab).type(std::string(MAX_NAME_LENGTH + 20, 'n'));
    driver.key(kbTab).type(std::string(MAX_COMMAND_LENGTH + 20, 'c'));
    driver.key(kbTab).type(std::string(MAX_COMMAND_LENGTH + 20, 'p'));
    driver.check([&] {
        EXPECT_EQ(inputText(nameRow).size(), size_t(MAX_NAME_LENGTH - 1));
        EXPECT_EQ(inputText(commandRow).size(), size_t(MAX_COMMAND_LENGTH - 1));
        EXPECT_EQ(inputText(pathRow).size(), size_t(MAX_COMMAND_LENGTH - 1));
    });
    driver.key(kbEsc);
    runEditor(addEntryTitle, "", "", "");
}

TEST_F(EntryEditor, LongInitialTextsAreCutAtTheLimits)
{
    // Both are longer than their fields, which hold 511 and 1023 bytes. Esc closes the editor at
    // once, so the cut seen in the outcome comes from opening it and not from any typing.
    std::string longName(600, 'n'), longCommand(1100, 'c');
    driver.key(kbEsc);
    EditorOutcome outcome = runEditor(editEntryTitle, longName.c_str(), longCommand.c_str(), "p");
    EXPECT_EQ(outcome.name, std::string(MAX_NAME_LENGTH - 1, 'n'));
    EXPECT_EQ(outcome.command, std::string(MAX_COMMAND_LENGTH - 1, 'c'));
    EXPECT_EQ(outcome.path, "p");
}

// A UTF-8 character that the limit would split is left out whole: no field ends in a lone lead
// byte.
TEST_F(EntryEditor, LongInitialTextsAreCutAtWholeCharacters)
{
    // Each text crosses its limit inside its last character. The name is 510 letters and a
    // two-byte character, 512 bytes against a limit of 511, so a plain cut would keep the first
    // byte alone. The command would keep two bytes of three, and the path one of four. The results
    // below therefore end before the character, and the name and path are one byte shorter than
    // their limits.
    const std::string name = std::string(MAX_NAME_LENGTH - 2, 'n') + "\xC3\xA9";
    const std::string command = std::string(MAX_COMMAND_LENGTH - 3, 'c') + "\xE2\x82\xAC";
    const std::string path = std::string(MAX_COMMAND_LENGTH - 2, 'p') + "\xF0\x9F\x98\x80";
    driver.key(kbEsc);
    EditorOutcome outcome = runEditor(editEntryTitle, name.c_str(), command.c_str(), path.c_str());
    EXPECT_EQ(outcome.name, std::string(MAX_NAME_LENGTH - 2, 'n'));
    EXPECT_EQ(outcome.command, std::string(MAX_COMMAND_LENGTH - 3, 'c'));
    EXPECT_EQ(outcome.path, std::string(MAX_COMMAND_LENGTH - 2, 'p'));
}

// Input that launcher.cfg cannot hold: "~O~K" is refused with a message, and the editor stays
// open with the texts as they were.
struct RefusedEntry {
    const char* what;
    std::string name, command, path;
    const char* message;
};

void PrintTo(const RefusedEntry& c, std::ostream* os)
{
    *os << c.what;
}

class EntryEditorRefusal : public EntryEditor,
                           public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(EntryEditorRefusal, KeepsTheEditorOpenWithTheTexts)
{
    const RefusedEntry& entry = GetParam();
    // The first Alt-O presses the editor's button, and the check then finds the message box in
    // front of it.
    driver.key(kbAltO).check([&] {
        EXPECT_EQ(frontDialogTitle(), errorTitle);
        EXPECT_EQ(frontMessage(), entry.message);
    });
    // This Alt-O goes to the message box and closes it, which brings the editor back to the front
    // with its fields unchanged.
    driver.key(kbAltO).check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(inputText(nameRow), entry.name);
        EXPECT_EQ(inputText(commandRow), entry.command);
        EXPECT_EQ(inputText(pathRow), entry.path);
    });
    // The editor is still open and its texts are still refused, so the script leaves through
    // Cancel, which does not depend on them.
    driver.key(kbEsc);
    EditorOutcome outcome =
        runEditor(editEntryTitle, entry.name.c_str(), entry.command.c_str(), entry.path.c_str());
    EXPECT_EQ(outcome.result, cmCancel);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, EntryEditorRefusal,
    ::testing::Values(
        RefusedEntry{"PipeInName", "A|B", "x.exe", "", "Remove the | from the name: the file uses it to separate the fields."},
        RefusedEntry{"HashFirst", "#Games", "games.bat", "",
                     "Change the first character of the name: a line that begins with # is a comment."},
        RefusedEntry{"PipeInCommand", "Tool", "tool | more", "",
                     "Remove the | from the command: the file uses it to separate the fields."},
        RefusedEntry{"LineOf1024", std::string(500, 'n'), std::string(500, 'c'), std::string(22, 'p'),
                     "Shorten the name, command or path: together they may hold at most 1021 characters."}),
    [](const ::testing::TestParamInfo<RefusedEntry>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(EntryEditor, TypedInputIsKeptAfterARefusalAndAcceptedOnceMended)
{
    // The first Tab moves from "~C~ancel" to the Name field, and Enter there presses "~O~K", which
    // the pipe makes the editor refuse.
    driver.key(kbTab).type("Games|DOS").key(kbEnter);
    driver.check([&] { EXPECT_EQ(frontDialogTitle(), errorTitle); }).key(kbAltO);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), addEntryTitle);
        EXPECT_EQ(inputText(nameRow), "Games|DOS");
    });
    // This works only if the Name field still has the focus, with the cursor at the end and
    // nothing selected. Four backspaces take off "|DOS" and leave "Games", to which " DOS" is
    // added.
    driver.key(kbBack).key(kbBack).key(kbBack).key(kbBack).type(" DOS").key(kbEnter);
    EditorOutcome outcome = runEditor(addEntryTitle, "", "", "");
    EXPECT_EQ(outcome.result, cmOK);
    EXPECT_EQ(outcome.name, "Games DOS");
}

TEST_F(EntryEditor, APipeInThePathAndTheLongestLineAreAccepted)
{
    // 511 + 509 + 1 is 1021 characters, the most that the refusal message allows; the refused case
    // LineOf1024 has 500 + 500 + 22, which is 1022. The name also fills its field exactly, so a
    // lower limit there would change the sum.
    std::string name(511, 'n'), command(509, 'c');
    driver.key(kbAltO);
    EditorOutcome outcome = runEditor(editEntryTitle, name.c_str(), command.c_str(), "|");
    EXPECT_EQ(outcome.result, cmOK);
    EXPECT_EQ(outcome.path, "|");
}

} // namespace
