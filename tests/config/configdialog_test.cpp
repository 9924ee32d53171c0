/*
 * Plays scripts of keys, clicks and pastes to the configuration manager and checks the screen, the
 * catalogue in memory and launcher.cfg. A test first fills the catalogue and then queues its steps
 * on the driver; nothing happens until runConfigDialog(), which opens the manager and plays them,
 * with the check() functions run in their places between the keys. A script therefore has to end
 * with a step that closes the manager, and what a check captures by reference has to live until
 * runConfigDialog() returns. The catalogue is the global programs and programCount, which keep
 * their changes after the dialog closes.
 */
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "common/zentravox.h"
#include "launcher/tprogramlistbox.h"
#include "support/filesizelimit.h"

namespace {

// Screen places: the manager stands at (5, 2) on the desktop, which begins on screen row 1; its
// list's first row is screen row 5 and its items' texts begin at column 8; the buttons are on
// row 18. The message box, 40 x 9, is centred on the desktop.
const int listRow = 5, itemColumn = 8;
// These are fixed places on the screen: when the manager is moved or its buttons are laid out
// anew, they have to follow, or the clicks miss.
const TPoint addButton{11, 18}, editButton{22, 18}, deleteButton{35, 18}, saveButton{50, 18};

// Key codes as a keyboard gives them (character code and scan code).
const ushort keySpace = 0x3920;

// What catalogueLines() returns after useSample(); the two have to be changed together. An entry
// without a path still ends in its second "|".
std::vector<std::string> sampleLines()
{
    return {"Alpha|a.exe|C:\\A", "Beta|b.exe|C:\\B", "Gamma|g.exe|"};
}

class ConfigManager : public ConfigHarness {
protected:
    // Fills only the memory and writes no launcher.cfg, so a test can tell from the file whether
    // anything was saved.
    void useSample()
    {
        setCatalogue(
            {{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", "C:\\B"}, {"Gamma", "g.exe", ""}});
    }

    // Looked up anew at each call, because an editor or a message box may have come to the front
    // since. The result is then null, which the helpers below allow for.
    static TProgramListBox* list() { return listOf(frontModalDialog()); }
    // -99 when the dialog in front has no list.
    static short focusedItem() { return list() ? list()->focused : short(-99); }
    // The number of items the list itself has been told of. It is kept apart from programCount, so
    // a change that forgets to update the list shows here.
    static short listRange() { return list() ? list()->range : short(-99); }
    // The first half also guards the second: where a list was found, there is a dialog in front.
    static bool listHasFocus() { return list() && frontModalDialog()->current == list(); }
    // Reads what is drawn on the screen, not the catalogue, so it also notices a list that was not
    // redrawn. Row 0 is the topmost visible row, and width counts screen cells.
    std::string listCell(int row, int width = 20) const
    {
        return driver.text(itemColumn, listRow + row, width);
    }

    // Script of the add: name and command into an editor that has just opened, then Enter.
    void typeNewEntry(const char* name, const char* command)
    {
        // The editor opens with the focus one Tab before the name, and Enter confirms from the
        // command field. The path stays empty, so the new entry reads "Doom|doom.exe|".
        driver.key(kbTab).type(name).key(kbTab).type(command).key(kbEnter);
    }
};

TEST_F(ConfigManager, OpensWithTheListFocusedOnTheFirstEntry)
{
    useSample();
    // At this point there is no dialog yet. The function runs inside runConfigDialog(), the only
    // time when list() and the titles have something to look at.
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_TRUE(listHasFocus());
        EXPECT_EQ(focusedItem(), 0);
        EXPECT_EQ(listRange(), 3);
        EXPECT_EQ(listCell(0, 8), "0) Alpha");
        EXPECT_EQ(listCell(1, 7), "1) Beta");
        EXPECT_EQ(listCell(2, 8), "2) Gamma");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// A combining mark is drawn over its letter: the rest of the row stays where it is.
TEST_F(ConfigManager, CombiningMarksTakeNoCellOfTheirOwn)
{
    const std::string acute = "\xCC\x81";
    setCatalogue({{"Cafe" + acute + " Ole" + acute, "c.exe", ""}, {"Cafe Ole", "c.exe", ""}});
    driver.check([&] {
        std::string marked = listCell(0, 40), plain = listCell(1, 40);
        EXPECT_EQ(marked.substr(0, 15), "0) Cafe" + acute + " Ole" + acute);
        // The marked name has two accents of two bytes each, so its text ends at byte 15 where the
        // plain one ends at byte 11. From there on the rows have to be equal; an accent that took
        // a cell would shift the rest of its row.
        EXPECT_EQ(marked.substr(15), plain.substr(11))
            << "the same blanks and divider after the name";
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// An empty list does not take the focus, and Space presses the button that has it.
TEST_F(ConfigManager, OpensEmptyWithTheFocusOnCancelSoSpaceCloses)
{
    driver.check([&] {
        EXPECT_EQ(focusedButtonTitle(), "~C~ancel");
        EXPECT_EQ(listCell(0, 7), "<empty>");
    });
    driver.key(keySpace);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

TEST_F(ConfigManager, EditAndDeleteDoNothingWithoutEntries)
{
    // Each key that edits or deletes is tried in a row. If one of them opened a dialog, it would
    // still be in front, or the keys after it would have gone there, and the title below would
    // differ.
    driver.type("e").key(kbAltE).type("d").key(kbAltD).key(kbDel);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(programCount, 0);
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// One of several inputs that should have the same effect. press is called while the script is
// being written, before the dialog opens, so it may only queue steps.
struct Way {
    const char* what;
    std::function<void(THeadlessDriver&)> press;
};

// A std::function has no readable form, so a failure names the case by its label alone.
void PrintTo(const Way& c, std::ostream* os)
{
    *os << c.what;
}

// The label becomes the test's name unchanged, so it may hold only letters and digits and has to
// be unique within its suite.
std::string wayName(const ::testing::TestParamInfo<Way>& info)
{
    return info.param.what;
}

// The code is captured by value because the function runs after this one has returned. A typed
// letter carries its character in the low byte and its scan code in the high one: 0x1E61 is "a",
// with 0x61 as the character.
Way keyWay(const char* what, ushort keyCode)
{
    return {what, [keyCode](THeadlessDriver& d) { d.key(keyCode); }};
}

Way clickWay(const char* what, TPoint where)
{
    return {what, [where](THeadlessDriver& d) { d.click(where); }};
}

class ConfigManagerAdd : public ConfigManager, public ::testing::WithParamInterface<Way> {};

TEST_P(ConfigManagerAdd, AppendsTheEntryWithoutMovingTheFocus)
{
    useSample();
    // Moves off the first entry, so that a focus that stays at 1 can be told from one reset to 0
    // or moved to the new item 3.
    driver.key(kbDown);
    GetParam().press(driver);
    // Makes sure that the editor is open before the name is typed: in the manager itself letters
    // press buttons.
    driver.check([&] { EXPECT_EQ(frontDialogTitle(), addEntryTitle); });
    typeNewEntry("Doom", "doom.exe");
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        std::vector<std::string> expected = sampleLines();
        expected.push_back("Doom|doom.exe|");
        EXPECT_EQ(catalogueLines(), expected);
        EXPECT_EQ(listRange(), 4);
        EXPECT_EQ(focusedItem(), 1);
        EXPECT_EQ(listCell(3, 7), "3) Doom");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(programCount, 4) << "a cancel keeps the changes in memory";
    // The sample was never on disk, so the empty text here means that there is no content to read.
    EXPECT_EQ(readFileBytes("launcher.cfg"), "") << "and writes nothing";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, ConfigManagerAdd,
                         ::testing::Values(keyWay("a", 0x1E61), keyWay("A", 0x1E41), keyWay("AltA", kbAltA),
                                           keyWay("Ins", kbIns), clickWay("Button", addButton),
                                           Way{"EnterOnTheButton",
                                               [](THeadlessDriver& d) { d.key(kbTab).key(kbEnter); }}),
                         wayName);
// clang-format on

TEST_F(ConfigManager, AnAddToAnEmptyCatalogueFocusesTheNewItemButNotTheList)
{
    driver.key(kbIns);
    typeNewEntry("Doom", "doom.exe");
    driver.check([&] {
        EXPECT_EQ(catalogueLines(), std::vector<std::string>{"Doom|doom.exe|"});
        // The index of the focused item and the view that has the keyboard are two things: the
        // list now points at the new entry, while Cancel keeps the keys.
        EXPECT_EQ(focusedItem(), 0);
        EXPECT_EQ(focusedButtonTitle(), "~C~ancel");
    });
    // "~E~dit" now acts on the new entry.
    driver.type("e").check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(inputText(3), "Doom");
    });
    // The first Esc closes the editor, the second the manager.
    driver.key(kbEsc).key(kbEsc);
    runConfigDialog();
}

// Here press is everything typed into the open editor, up to the key or click that closes it.
class ConfigManagerAddDropped : public ConfigManager, public ::testing::WithParamInterface<Way> {};

TEST_P(ConfigManagerAddDropped, AddsNothingAndSaysNothing)
{
    useSample();
    driver.key(kbIns);
    GetParam().press(driver);
    driver.check([&] {
        // With the manager in front, no message box has opened: an entry without a name or a
        // command is dropped in silence, just as after a cancel.
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), sampleLines());
        EXPECT_EQ(listRange(), 3);
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, ConfigManagerAddDropped,
    ::testing::Values(
        Way{"NameOnly", [](THeadlessDriver& d) { d.key(kbTab).type("Doom").key(kbEnter); }},
        Way{"CommandOnly", [](THeadlessDriver& d) { d.key(kbTab).key(kbTab).type("doom.exe").key(kbEnter); }},
        Way{"Cancel", [](THeadlessDriver& d) { d.key(kbTab).type("Doom").key(kbTab).type("d").key(kbAltC); }},
        Way{"Esc", [](THeadlessDriver& d) { d.key(kbTab).type("Doom").key(kbTab).type("d").key(kbEsc); }},
        Way{"CloseBox", [](THeadlessDriver& d) { d.key(kbTab).type("Doom").click(TPoint{13, 4}); }}),
    wayName);
// clang-format on

class ConfigManagerEdit : public ConfigManager, public ::testing::WithParamInterface<Way> {};

TEST_P(ConfigManagerEdit, ChangesTheFocusedEntryInPlace)
{
    useSample();
    // The second of three entries, so that an edit of the wrong one would be noticed on either
    // side.
    driver.key(kbDown);
    GetParam().press(driver);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        // The numbers 3, 6 and 9 pick the fields for the name, the command and the path.
        EXPECT_EQ(inputText(3), "Beta");
        EXPECT_EQ(inputText(6), "b.exe");
        EXPECT_EQ(inputText(9), "C:\\B");
    });
    // Tab selects the whole text of the field it enters, so the typed name replaces "Beta" and is
    // not added to it. The other two fields go back as they were.
    driver.key(kbTab).type("Beta 2").key(kbEnter);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(
            catalogueLines(),
            (std::vector<std::string>{"Alpha|a.exe|C:\\A", "Beta 2|b.exe|C:\\B", "Gamma|g.exe|"}));
        EXPECT_EQ(focusedItem(), 1);
        EXPECT_EQ(listCell(1, 9), "1) Beta 2");
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ways, ConfigManagerEdit,
    ::testing::Values(keyWay("e", 0x1265), keyWay("E", 0x1245), keyWay("AltE", kbAltE), keyWay("Enter", kbEnter),
                      clickWay("Button", editButton),
                      Way{"SpaceOnTheButton", [](THeadlessDriver& d) { d.key(kbTab).key(kbTab).key(keySpace); }},
                      Way{"EnterOnTheButton", [](THeadlessDriver& d) { d.key(kbTab).key(kbTab).key(kbEnter); }}),
    wayName);
// clang-format on

struct EditCase {
    const char* what;
    // Begins in the editor opened on the first entry and has to close it again. Two Shift+Tabs
    // from the opening focus reach the path, one Tab the name.
    std::function<void(THeadlessDriver&)> script;
    const char* entryAfter;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class ConfigManagerEditResult : public ConfigManager,
                                public ::testing::WithParamInterface<EditCase> {};

// A name or a command left empty drops the whole edit: in "NameEmptied" the new command "new.exe"
// is valid but is lost too. The path may be empty and is stored so.
TEST_P(ConfigManagerEditResult, StoresOnlyACompleteEntry)
{
    useSample();
    driver.type("e");
    GetParam().script(driver);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines()[0], GetParam().entryAfter);
        EXPECT_EQ(programCount, 3);
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// Typing one character into a field that was entered with Tab replaces its text; Backspace then
// empties it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigManagerEditResult,
    ::testing::Values(
        EditCase{"NameEmptied",
                 [](THeadlessDriver& d) { d.key(kbTab).type("x").key(kbBack).key(kbTab).type("new.exe").key(kbEnter); },
                 "Alpha|a.exe|C:\\A"},
        EditCase{"CommandEmptied",
                 [](THeadlessDriver& d) { d.key(kbTab).type("New").key(kbTab).type("x").key(kbBack).key(kbEnter); },
                 "Alpha|a.exe|C:\\A"},
        EditCase{"PathEmptied",
                 [](THeadlessDriver& d) { d.key(kbShiftTab).key(kbShiftTab).type("x").key(kbBack).key(kbEnter); },
                 "Alpha|a.exe|"},
        EditCase{"Cancelled", [](THeadlessDriver& d) { d.key(kbTab).type("New").key(kbEsc); }, "Alpha|a.exe|C:\\A"}),
    [](const ::testing::TestParamInfo<EditCase>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(ConfigManager, EditingALongNameStoresItCutToTheField)
{
    // Has to be longer than MAX_NAME_LENGTH for the cut to show.
    std::string longName(600, 'n');
    setCatalogue({{longName, "a.exe", ""}});
    // Only the command is changed. The name is cut all the same, because it passes through its
    // field and comes back no longer than that holds, one less than MAX_NAME_LENGTH.
    driver.type("e").key(kbTab).key(kbTab).type("b.exe").key(kbEnter);
    driver.check(
        [&] { EXPECT_EQ(catalogueLines()[0], std::string(MAX_NAME_LENGTH - 1, 'n') + "|b.exe|"); });
    driver.key(kbEsc);
    runConfigDialog();
}

// The cut name is what "~S~ave & Close" writes: whole characters, no lone lead byte at its end.
TEST_F(ConfigManager, ALongUtf8NameIsSavedCutAtAWholeCharacter)
{
    // Leaves two bytes free of the MAX_NAME_LENGTH - 1 that fit. The euro sign that follows needs
    // three, so it has to go as a whole, and the saved name ends with the last "n".
    const std::string kept(MAX_NAME_LENGTH - 3, 'n');
    setCatalogue({{kept + "\xE2\x82\xAC and more", "a.exe", ""}});
    driver.type("e").key(kbTab).key(kbTab).type("b.exe").key(kbEnter).type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({kept + "|b.exe|"}));
}

// answer is played with the confirmation in front and has to close it, since the checks after it
// expect the manager again.
struct DeleteAnswer {
    const char* what;
    std::function<void(THeadlessDriver&)> answer;
    bool deletes;
};

void PrintTo(const DeleteAnswer& c, std::ostream* os)
{
    *os << c.what;
}

class ConfigManagerDelete : public ConfigManager,
                            public ::testing::WithParamInterface<DeleteAnswer> {};

TEST_P(ConfigManagerDelete, AsksFirst)
{
    useSample();
    // The middle entry is chosen so that one follows it and moves up to index 1 when it is
    // deleted.
    driver.key(kbDown).key(kbDel).check([&] {
        EXPECT_EQ(frontDialogTitle(), confirmTitle);
        EXPECT_EQ(frontMessage(), "Delete program 'Beta'?");
        EXPECT_EQ(focusedButtonTitle(), "~Y~es");
    });
    GetParam().answer(driver);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        std::vector<std::string> expected = sampleLines();
        if (GetParam().deletes)
            expected.erase(expected.begin() + 1);
        EXPECT_EQ(catalogueLines(), expected);
        // Holds for both answers: after a deletion the list has to be told of its new length.
        EXPECT_EQ(listRange(), programCount);
        // The index stays; after a deletion it holds the entry that followed.
        EXPECT_EQ(focusedItem(), 1);
        // Eight cells are read in both cases, so the shorter "Beta" comes with the blank after it.
        EXPECT_EQ(listCell(1, 8), GetParam().deletes ? "1) Gamma" : "1) Beta ");
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigManagerDelete,
    ::testing::Values(
        DeleteAnswer{"y", [](THeadlessDriver& d) { d.type("y"); }, true},
        DeleteAnswer{"Y", [](THeadlessDriver& d) { d.type("Y"); }, true},
        DeleteAnswer{"AltY", [](THeadlessDriver& d) { d.key(kbAltY); }, true},
        DeleteAnswer{"Space", [](THeadlessDriver& d) { d.key(keySpace); }, true},
        DeleteAnswer{"n", [](THeadlessDriver& d) { d.type("n"); }, false},
        DeleteAnswer{"AltN", [](THeadlessDriver& d) { d.key(kbAltN); }, false},
        DeleteAnswer{"Esc", [](THeadlessDriver& d) { d.key(kbEsc); }, false},
        DeleteAnswer{"CloseBox", [](THeadlessDriver& d) { d.click(TPoint{23, 8}); }, false},
        DeleteAnswer{"EnterDoesNothing",
                     [](THeadlessDriver& d) {
                         // Although "~Y~es" has the focus, Enter must not delete. If it had closed
                         // the box, Alt+E would open the editor and the title would differ. The
                         // final "n" then closes the confirmation for the checks of the test.
                         d.key(kbEnter).key(kbAltE).check([] { EXPECT_EQ(frontDialogTitle(), confirmTitle); }).type("n");
                     },
                     false}),
    [](const ::testing::TestParamInfo<DeleteAnswer>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

class ConfigManagerDeleteWays : public ConfigManager, public ::testing::WithParamInterface<Way> {};

TEST_P(ConfigManagerDeleteWays, OpenTheConfirmation)
{
    useSample();
    GetParam().press(driver);
    // Nothing has moved the focus, so each way has to act on the first entry. The "y" then shows
    // that the box opened this way really deletes.
    driver.check([&] { EXPECT_EQ(frontMessage(), "Delete program 'Alpha'?"); }).type("y");
    driver.check([&] {
        EXPECT_EQ(catalogueLines(), (std::vector<std::string>{"Beta|b.exe|C:\\B", "Gamma|g.exe|"}));
    });
    driver.key(kbEsc);
    runConfigDialog();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, ConfigManagerDeleteWays,
                         ::testing::Values(keyWay("d", 0x2064), keyWay("D", 0x2044), keyWay("AltD", kbAltD),
                                           keyWay("Del", kbDel), clickWay("Button", deleteButton),
                                           Way{"EnterOnTheButton", [](THeadlessDriver& d) {
                                               // From the list, the Tabs pass "~A~dd" and "~E~dit"
                                               // and stop at "~D~elete". Enter presses the button
                                               // there, while on the list it would open the editor.
                                               d.key(kbTab).key(kbTab).key(kbTab).key(kbEnter);
                                           }}),
                         wayName);
// clang-format on

TEST_F(ConfigManager, DeletePromptNamesNullAndEmptyNames)
{
    setCatalogue({{"", "a.exe", ""}, {"", "b.exe", ""}});
    // A std::string cannot be null, so the null name is set afterwards, directly in the catalogue.
    // The prompt shows it as "Unknown", and an empty name as two quotes with nothing between.
    programs[0].setName(nullptr);
    driver.key(kbDel)
        .check([&] { EXPECT_EQ(frontMessage(), "Delete program 'Unknown'?"); })
        .type("y");
    // After the first deletion the entry with the empty name is at index 0. It is answered with
    // "n" and so is still there in the check below.
    driver.key(kbDel).check([&] { EXPECT_EQ(frontMessage(), "Delete program ''?"); }).type("n");
    driver.check([&] { EXPECT_EQ(catalogueLines(), std::vector<std::string>{"|b.exe|"}); });
    driver.key(kbEsc);
    runConfigDialog();
}

TEST_F(ConfigManager, DeletingTheLastEntryFocusesTheNewLast)
{
    useSample();
    // Ctrl+PgDn goes to the last item, index 2. After the deletion that index no longer exists,
    // and the focus has to step back to 1.
    driver.key(kbCtrlPgDn).key(kbDel).type("y");
    driver.check([&] {
        EXPECT_EQ(programCount, 2);
        EXPECT_EQ(focusedItem(), 1);
        EXPECT_EQ(listCell(1, 7), "1) Beta");
    });
    driver.key(kbEsc);
    runConfigDialog();
}

TEST_F(ConfigManager, DeletingTheOnlyEntryLeavesAnEmptyList)
{
    setCatalogue({{"Alpha", "a.exe", ""}});
    driver.key(kbDel).type("y");
    driver.check([&] {
        EXPECT_EQ(programCount, 0);
        // With a range of 0 there is no item at this index: 0 is only where the focus rests, and
        // editing or deleting must not take it for an entry.
        EXPECT_EQ(focusedItem(), 0);
        EXPECT_EQ(listRange(), 0);
        EXPECT_EQ(listCell(0, 7), "<empty>");
    });
    // Nothing is left to delete or edit.
    driver.key(kbDel).type("e").check([&] { EXPECT_EQ(frontDialogTitle(), managerTitle); });
    driver.key(kbEsc);
    runConfigDialog();
}

class ConfigManagerSave : public ConfigManager, public ::testing::WithParamInterface<Way> {};

TEST_P(ConfigManagerSave, WritesTheCatalogueAndCloses)
{
    useSample();
    // A change before the save shows that the catalogue in memory is written, not the sample as it
    // was set.
    driver.key(kbDel).type("y");
    GetParam().press(driver);
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({"Beta|b.exe|C:\\B", "Gamma|g.exe|"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigManagerSave,
                         ::testing::Values(keyWay("s", 0x1F73), keyWay("S", 0x1F53),
                                           keyWay("AltS", kbAltS), clickWay("Button", saveButton)),
                         wayName);

TEST_F(ConfigManager, SavingAnEmptyCatalogueWritesOnlyTheHeader)
{
    writeFileBytes("launcher.cfg", "Old|old.exe|\r\n");
    // Loading makes the file known. A save over a launcher.cfg that was changed since it was
    // loaded would ask first, and this script has no answer for that.
    loadConfig();
    setCatalogue({});
    driver.type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({}));
}

TEST_F(ConfigManager, OtherLettersDigitsAndStatusLineKeysDoNothing)
{
    useSample();
    // None of these letters belongs to a button. The digits stand before the items in the list, as
    // in "0) Alpha", but typing them does not move the focus.
    driver.type("bfgxz0129").key(kbAltX).key(kbF10).key(keySpace);
    driver.click(TPoint{3, 24}); // "~Enter~ Launch" on the status line
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), sampleLines());
        EXPECT_EQ(focusedItem(), 0);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(readFileBytes("launcher.cfg"), "");
}

// The list answers a double click and Space by selecting its item, which nothing here acts on:
// the entry is only focused, and no editor opens.
TEST_F(ConfigManager, ADoubleClickOrSpaceOnAnEntryOnlyFocusesIt)
{
    useSample();
    // One row below the first, so the click itself has to move the focus from 0 to 1. The Down
    // that follows then leads to 2.
    driver.doubleClick(TPoint{itemColumn + 1, listRow + 1}).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(focusedItem(), 1);
    });
    driver.key(kbDown).key(keySpace).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(focusedItem(), 2);
        EXPECT_EQ(catalogueLines(), sampleLines());
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// Pasted text presses no button and opens nothing, on the list or on a button; in the entry
// editor it goes into the field, a line break as a blank, and never presses "~O~K".
TEST_F(ConfigManager, APasteIsTextOnlyInTheEditorsFields)
{
    useSample();
    // The letters are those of all five buttons, followed by Enter and Esc. They are pasted once
    // on the list and, after the Tab, once on "~A~dd"; if one acted as a key, a dialog would open
    // or the manager would close.
    driver.paste("adesc\r\x1b").key(kbTab).paste("adesc\r\x1b").check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), sampleLines());
    });
    // The first paste meets the view that has the focus when the editor opens, and its "\r" must
    // not close the editor. The second goes into the name.
    driver.key(kbShiftTab).key(kbIns).paste("x\r").key(kbTab).paste("Doom\r\nII").check([&] {
        EXPECT_EQ(frontDialogTitle(), "Add New Program");
        // "\r" and "\n" become one blank each, hence the two blanks.
        EXPECT_EQ(inputText(3), "Doom  II");
    });
    driver.key(kbEsc).key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

TEST_F(ConfigManager, UnsavedChangesAreThereAtTheNextOpening)
{
    useSample();
    driver.key(kbDel).type("y").key(kbEsc);
    // The script is used up here. The steps queued after this line belong to a second manager,
    // which is opened on the same catalogue in memory.
    EXPECT_EQ(runConfigDialog(), cmCancel);
    driver.check([&] {
        EXPECT_EQ(listRange(), 2);
        EXPECT_EQ(listCell(0, 7), "0) Beta");
    });
    driver.type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({"Beta|b.exe|C:\\B", "Gamma|g.exe|"}));
}

TEST_F(ConfigManager, AFailedSaveIsReportedAndKeepsTheManagerOpen)
{
    const std::string oldBytes = savedFileBytes({"Old|old.exe|"});
    writeFileBytes("launcher.cfg", oldBytes);
    // The old file is written and loaded before the limit below takes effect. Loading it also
    // keeps the save from asking about a changed file.
    loadConfig();
    useSample();
    // While this object lives, files cannot grow beyond 16 bytes, less than the header alone
    // needs, so the save fails. It is held by pointer so that the limit can be lifted in the
    // middle of the script.
    auto limit = std::make_unique<FileSizeLimit>(16);
    // Without the limit the save would succeed and the script would not fit, so the test stops
    // here.
    ASSERT_TRUE(limit->isActive());
    driver.key(kbDel).type("y").type("s");
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), errorTitle);
        EXPECT_EQ(frontMessage(),
                  "Could not save launcher.cfg: File too large. The file on disk is unchanged.");
    });
    driver.key(kbAltO).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(), (std::vector<std::string>{"Beta|b.exe|C:\\B", "Gamma|g.exe|"}));
        // The failed save has to leave the old bytes as they were, not a file cut off at 16.
        EXPECT_EQ(readFileBytes("launcher.cfg"), oldBytes);
        // Has to be done inside the check: outside it would run while the script is still being
        // queued, and the first save would no longer fail.
        limit.reset();
    });
    // Once the disk has room again, the same changes are saved.
    driver.type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({"Beta|b.exe|C:\\B", "Gamma|g.exe|"}));
}

// The refusal comes before the editor opens, so that nothing is typed in vain.
TEST_F(ConfigManager, AFullCatalogueRefusesAnAddWithAMessage)
{
    // Equal entries are enough, as the catalogue takes duplicates.
    CatalogueEntries entries(maxProgramCapacity, CatalogueEntry{"P", "p.exe", ""});
    setCatalogue(entries);
    // Makes sure that the catalogue really is full; with one place left, Ins would open the editor
    // instead of the message.
    ASSERT_EQ(programCount, maxProgramCapacity);
    driver.key(kbIns);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), errorTitle);
        EXPECT_EQ(
            frontMessage(),
            "The catalogue is full: it holds 20480 programs, the most it can. Delete one before adding another.");
    });
    driver.key(kbAltO).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(programCount, maxProgramCapacity);
        // The last slot, index 20479, still holds its entry, so the refused add has overwritten
        // nothing.
        EXPECT_STREQ(programs[maxProgramCapacity - 1].name, "P");
    });
    driver.key(kbEsc);
    runConfigDialog();
}

} // namespace
