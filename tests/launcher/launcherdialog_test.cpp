/*
 * Drives the launcher dialog on a headless 80 x 25 screen and checks what it draws, which command
 * ends it and what it writes to go.bat. Each test first queues keys, clicks and checks on the
 * driver and then calls runLauncher, which plays them in that order, so a check sees the dialog as
 * the inputs queued before it left it. A run that is to return needs an input that closes the
 * dialog, mostly Esc, at the end of its script. A launch ends the process instead, so launches run
 * in a death test's child and the parent then reads go.bat from the directory both share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_TScrollBar
#include <tvision/tv.h>

#include "catalogue/catalogue.h"
#include "common/zentravox.h"
#include "launcher/tlauncherdialog.h"
#include "launcher/tprogramlistbox.h"
#include "launcher/launcherharness.h"

namespace {

// Where things are on the 80 x 25 screen: the desktop starts below the menu bar, the list two
// cells into the dialog, each of its columns 38 cells wide, texts one cell inside their column.
const int firstListRow = 3;
const int firstColumnText = 3;
const int secondColumnText = 41;
const int statusRow = 24;
const TPoint enterItem{3, statusRow};    // " Enter Launch "
const TPoint hotkeysItem{20, statusRow}; // " 0-9,a-z Hotkeys "
const TPoint exitItem{36, statusRow};    // " Alt-X Exit "
const TPoint closeIcon{3, 1};            // the middle of the close icon in the top frame line

// Maps an item index to the screen cell where its text starts, for a list scrolled to its top.
// Items run down the first column and then down the second: item 18 is at (3, 21), item 19 at (41,
// 3) and item 37 at (41, 21). Only indexes 0 to 37 have a cell of their own, because there are two
// columns of 19 rows.
TPoint itemOnScreen(int item)
{
    // The list's height: its bounds run from row 2 up to, but not including, row 21 of the dialog.
    const int rows = 19;
    int column = item / rows;
    return {column == 0 ? firstColumnText : secondColumnText, firstListRow + item % rows};
}

// Relies on the command and directory names that numberedEntries gives, so it fits only catalogues
// made by that function. Entry 7 gives the common head, then "cd dir-7", "run-7" and the return to
// the saved directory.
std::string expectedScriptFor(int entry)
{
    std::string n = std::to_string(entry);
    return launchScriptHead + ("cd dir-" + n + "\r\nrun-" + n + "\r\ncd %_CD%\r\n");
}

class LauncherDialogTest : public HeadlessLauncherTest {
protected:
    using Input = std::function<void(THeadlessDriver&)>;

    // The launch must end the process with status 0 after writing go.bat: the dialog must not
    // come back. The script is played in the death test's child only, so that the launcher of
    // the next call starts from an empty one.
    void expectLaunchScript(const Input& input, const std::string& expected)
    {
        // The child inherits an armed exit guard, which would turn the launch's status 0 into 1,
        // so it is disarmed first. If the dialog returns instead of launching, the child leaves
        // with 99, which cannot be mistaken for a launch.
        EXPECT_EXIT(
            {
                forbidProcessExit(false);
                input(driver);
                runLauncher();
                std::exit(99);
            },
            ::testing::ExitedWithCode(0), "");
        // The child wrote the file into the directory it shares with this process, so it can be
        // read here although the launcher never ran in the parent.
        EXPECT_EQ(readFileBytes("go.bat"), expected);
        // The exact listing also proves that the launch left no other file behind. It needs a
        // launcher.cfg, so the caller has to write the catalogue first.
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"go.bat", "launcher.cfg"}));
    }

    // For catalogues from numberedEntries, where the index alone determines the whole script.
    // Entries made by hand go through expectLaunchScript with their text spelled out.
    void expectLaunchOf(int entry, const Input& input)
    {
        expectLaunchScript(input, expectedScriptFor(entry));
    }

    // The launcher must stay open through the script (it ends with Esc) and write nothing.
    void expectNoLaunch(short catalogueSize)
    {
        // Taken before the run, so that files the test itself made, such as launcher.cfg, do not
        // count as written by the launcher.
        std::vector<std::string> filesBefore = directoryEntries(".");
        // The caller must have queued its input already and must not have run the launcher: this
        // check is played after that input and before the Esc below. An input that closed the
        // dialog early would therefore not reach the check with the launcher's title still on the
        // screen.
        driver.check([&] {
            EXPECT_FALSE(fileExists("go.bat"));
            EXPECT_EQ(programCount, catalogueSize) << "the catalogue was released";
            EXPECT_NE(screenRow(1).find(launcherTitle), std::string::npos);
        });
        // Tells the two ways out apart: the result must be cmCancel from this Esc, not a command
        // caused by the input under test.
        driver.key(kbEsc);
        EXPECT_EQ(runLauncher(), cmCancel);
        EXPECT_EQ(directoryEntries("."), filesBefore);
    }
};

// The desktop has 23 rows, the 25 of the screen less the menu bar and the status line, and the
// dialog takes them all. List and scroll bar share rows 2 to 20 and meet at column 77, so the list
// is 75 cells wide and the bar one.
TEST_F(LauncherDialogTest, FillsTheDesktopWithTheListAndItsScrollBar)
{
    writeCatalogueFile(numberedEntries(3));
    driver.check([&] {
        // While the dialog runs modally it is the desktop's current view. A failed ASSERT leaves
        // only this lambda, so the Esc queued below still closes the dialog and the run ends.
        TLauncherDialog* launcher = dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launcher->getBounds(), TRect(0, 0, 80, 23));
        EXPECT_EQ(launcher->scrollBar->getBounds(), TRect(77, 2, 78, 21));
        EXPECT_EQ(launcher->programList->getBounds(), TRect(2, 2, 77, 21));
        EXPECT_EQ(launcher->programList->vScrollBar, launcher->scrollBar);
        EXPECT_EQ(launcher->current, launcher->programList);
        EXPECT_EQ(launcher->programList->range, 3);
        EXPECT_EQ(launcher->programList->focused, 0);
        EXPECT_EQ(std::string(launcher->title), launcherTitle);
        EXPECT_NE(screenRow(1).find(" Zentravox Launcher "), std::string::npos) << screenRow(1);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// Forty entries are more than both the 36 hotkeys and the 38 visible places. Digits cover 0 to 9
// and letters go on from 10, so item 18 has "i", item 19, the top of the second column, has "j",
// and item 35 has "z". Items 36 and 37 start with their name, with no blank prefix in place of a
// hotkey.
TEST_F(LauncherDialogTest, ShowsHotkeysOnTheFirst36EntriesInTwoColumns)
{
    writeCatalogueFile(numberedEntries(40));
    driver.check([&] {
        auto textAt = [&](int item, int width) {
            TPoint at = itemOnScreen(item);
            return driver.text(at.x, at.y, width);
        };
        EXPECT_EQ(textAt(0, 12), "0) Program 0");
        EXPECT_EQ(textAt(18, 14), "i) Program 18 ");
        EXPECT_EQ(textAt(19, 14), "j) Program 19 ");
        EXPECT_EQ(textAt(35, 14), "z) Program 35 ");
        EXPECT_EQ(textAt(36, 11), "Program 36 ");
        EXPECT_EQ(textAt(37, 11), "Program 37 ");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// A name too long for its column shows 33 characters after its hotkey: the divider covers the
// next one, and in the right-hand column the list's edge cuts the name at the same place.
// A column holds 36 cells of text, whatever the bytes: 40 two-byte characters show 33 after the
// hotkey, and a cut never splits one; wide characters take two cells each.
TEST_F(LauncherDialogTest, CutsUtf8NamesByCells)
{
    std::string accented, wide;
    for (int i = 0; i < 40; i++)
        accented += "\xC3\xA9";
    for (int i = 0; i < 20; i++)
        wide += "\xE6\x97\xA5";
    // Both names are longer than a column in cells, but by different sums: 40 characters of one
    // cell and two bytes, and 20 characters of two cells and three bytes.
    CatalogueEntries entries = numberedEntries(2);
    entries[0].name = accented;
    entries[1].name = wide;
    writeCatalogueFile(entries);
    driver.check([&] {
        TPoint first = itemOnScreen(0), second = itemOnScreen(1);
        // The 37 cells read are 3 for the hotkey, 33 for the name and 1 for the divider. 33
        // characters of two bytes make the 66 bytes kept.
        EXPECT_EQ(driver.text(first.x, first.y, 37), "0) " + accented.substr(0, 66) + "\u2502");
        // Of the 33 cells left for the name, 16 wide characters fill 32, which is 48 bytes. The
        // seventeenth would need two cells where one is left.
        EXPECT_EQ(driver.text(second.x, second.y, 37), "1) " + wide.substr(0, 48) + " \u2502")
            << "16 wide characters and a blank for the half that does not fit";
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// A combining mark is drawn over its letter and takes no cell: the divider stays in its place,
// and a name cut at the column's edge keeps the mark of its last letter.
TEST_F(LauncherDialogTest, CombiningMarksTakeNoCellOfTheirOwn)
{
    // The marks are separate code points of two bytes, not part of a ready-made accented letter,
    // so each marked letter is three bytes but one cell.
    const std::string acute = "\xCC\x81", cafe = "Cafe" + acute + " Ole" + acute;
    std::string marked;
    for (int i = 0; i < 40; i++)
        marked += "e" + acute;
    CatalogueEntries entries = numberedEntries(2);
    entries[0].name = cafe;
    entries[1].name = marked;
    writeCatalogueFile(entries);
    driver.check([&] {
        TPoint first = itemOnScreen(0), second = itemOnScreen(1);
        // The name shows 8 cells, and with the 3 of the hotkey 25 blanks are left up to the
        // divider. Counting the two marks as cells would move the divider or shorten the padding.
        EXPECT_EQ(driver.text(first.x, first.y, 37),
                  "0) " + cafe + std::string(25, ' ') + "\u2502");
        // 33 letters of three bytes each: the cut falls after the mark of the last letter that
        // fits, not between the two.
        EXPECT_EQ(driver.text(second.x, second.y, 37), "1) " + marked.substr(0, 33 * 3) + "\u2502");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// Entries 0 and 19 head the two columns, so one name is cut by the divider and the other by the
// scroll bar. Item 19 has to be on the top row, because only there is the cell after the text the
// bar's up arrow.
TEST_F(LauncherDialogTest, CutsLongNamesAtTheColumnEdge)
{
    const std::string longName = "Spreadsheet with a name far longer than any column";
    CatalogueEntries entries = numberedEntries(20);
    entries[0].name = longName;
    entries[19].name = longName;
    writeCatalogueFile(entries);
    driver.check([&] {
        TPoint left = itemOnScreen(0), right = itemOnScreen(19);
        EXPECT_EQ(driver.text(left.x, left.y, 37), "0) " + longName.substr(0, 33) + "\u2502");
        EXPECT_EQ(driver.text(right.x, right.y, 37), "j) " + longName.substr(0, 33) + "\u25b2")
            << "the scroll bar's arrow follows the name";
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// No launcher.cfg is written here. The placeholder text must not act as an entry: Enter, a hotkey
// and both status line items do nothing, and the unchanged directory shows that no catalogue file
// is created either.
TEST_F(LauncherDialogTest, ShowsEmptyForAMissingCatalogue)
{
    driver.check([&] {
        EXPECT_EQ(driver.text(firstColumnText, firstListRow, 7), "<empty>");
        EXPECT_EQ(programCount, 0);
    });
    driver.key(kbEnter).type("0").click(enterItem).click(hotkeysItem);
    expectNoLaunch(0);
}

// One way to leave the dialog without launching, with the command that execution must return for
// it.
struct EndingCase {
    const char* label;
    std::function<void(THeadlessDriver&)> input;
    ushort result;
};

// gtest prints a parameter through this operator, so a failing case is reported by its label.
std::ostream& operator<<(std::ostream& out, const EndingCase& c)
{
    return out << c.label;
}

class LauncherEnding : public LauncherDialogTest,
                       public ::testing::WithParamInterface<EndingCase> {};

// The input has to close the dialog by itself, so no Esc is queued after it. The result tells
// cancelling, quitting and editing the catalogue apart.
TEST_P(LauncherEnding, EndsTheModalRunWithItsCommand)
{
    writeCatalogueFile(numberedEntries(12));
    GetParam().input(driver);
    EXPECT_EQ(runLauncher(), GetParam().result);
    EXPECT_FALSE(fileExists("go.bat"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LauncherEnding,
    ::testing::Values(EndingCase{"Esc", [](THeadlessDriver& d) { d.key(kbEsc); }, cmCancel},
                      EndingCase{"Alt-X", [](THeadlessDriver& d) { d.key(kbAltX); }, cmQuit},
                      EndingCase{"Alt-E", [](THeadlessDriver& d) { d.key(kbAltE); }, cmEditConfig},
                      EndingCase{"the status line's Alt-X",
                                 [](THeadlessDriver& d) { d.click(exitItem); }, cmQuit},
                      EndingCase{"the close icon", [](THeadlessDriver& d) { d.click(closeIcon); },
                                 cmCancel}));

// An input that must neither launch an entry nor close the dialog; expectNoLaunch adds the closing
// Esc.
struct QuietCase {
    const char* label;
    std::function<void(THeadlessDriver&)> input;
};

std::ostream& operator<<(std::ostream& out, const QuietCase& c)
{
    return out << c.label;
}

class LauncherIgnores : public LauncherDialogTest,
                        public ::testing::WithParamInterface<QuietCase> {};

// With 12 entries the hotkeys are 0 to 9, a and b, so "c" is the first letter without an entry,
// and the rows from item 12 on are empty for the double click on item 15. Mouse clicks and Space
// on an item are included because they may only move the highlight.
TEST_P(LauncherIgnores, KeysThatAreNoHotkeyOfAnEntry)
{
    writeCatalogueFile(numberedEntries(12));
    GetParam().input(driver);
    expectNoLaunch(12);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, LauncherIgnores,
    ::testing::Values(
        QuietCase {"F10", [](THeadlessDriver& d) { d.key(kbF10); }},
        QuietCase {"Alt-S", [](THeadlessDriver& d) { d.key(kbAltS); }},
        QuietCase {"function keys", [](THeadlessDriver& d) { d.key(kbF1).key(kbF5).key(kbF9); }},
        QuietCase {"Alt with letters and digits",
                   [](THeadlessDriver& d) { d.key(kbAltA).key(kbAltB).key(kbAlt0).key(kbAltL); }},
        QuietCase {"letters past the catalogue", [](THeadlessDriver& d) { d.type("cCzZ"); }},
        QuietCase {"other characters", [](THeadlessDriver& d) { d.type("!-/:@[`{~ "); }},
        QuietCase {"characters from 128 up", [](THeadlessDriver& d) { d.type("\xC3\xA9\xE2\x82\xAC"); }},
        QuietCase {"a click on an item", [](THeadlessDriver& d) { d.click(itemOnScreen(3)); }},
        QuietCase {"pasted hotkeys, line breaks and Esc", [](THeadlessDriver& d) { d.paste("7a\r\n \x1b"); }},
        QuietCase {"Space on an item", [](THeadlessDriver& d) { d.key(kbDown).type(" "); }},
        QuietCase {"a double click below the last item",
                   [](THeadlessDriver& d) { d.doubleClick(itemOnScreen(15)); }},
        QuietCase {"a double click on an item", [](THeadlessDriver& d) { d.doubleClick(itemOnScreen(3)); }},
        QuietCase {"a double click on the highlighted item",
                   [](THeadlessDriver& d) { d.key(kbDown).doubleClick(itemOnScreen(1)); }}));
// clang-format on

struct LaunchCase {
    // Shown when the case fails.
    const char* label;
    // Chosen so that the input has a target: 12 entries end at hotkey "b", while 40 reach "z", the
    // second column and entries without a hotkey.
    short catalogueSize;
    std::function<void(THeadlessDriver&)> input;
    // Index of the entry whose script must be written, counted from 0.
    int launched;
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c)
{
    return out << c.label;
}

class LauncherLaunches : public LauncherDialogTest,
                         public ::testing::WithParamInterface<LaunchCase> {};

// The size comes first, since the child's launcher reads the catalogue file that the parent has
// written.
TEST_P(LauncherLaunches, WritesTheEntrysScriptAndEndsWithStatus0)
{
    const LaunchCase& c = GetParam();
    writeCatalogueFile(numberedEntries(c.catalogueSize));
    expectLaunchOf(c.launched, c.input);
}

// Letters count on from the ten digits, so "b" is entry 11 and "z" entry 35. Among 40 entries
// Ctrl-PgDn goes to 39 and Up back to 38, which has no hotkey. One wheel turn moves the highlight
// three entries, from 0 to 3. A click on Hotkeys launches the highlighted entry, just as Enter
// does.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LauncherLaunches,
    ::testing::Values(
        LaunchCase{"digit hotkey", 12, [](THeadlessDriver& d) { d.type("0"); }, 0},
        LaunchCase{"hotkey of another entry than the highlighted one", 12,
                   [](THeadlessDriver& d) { d.key(kbDown).key(kbDown).type("7"); }, 7},
        LaunchCase{"letter hotkey", 12, [](THeadlessDriver& d) { d.type("b"); }, 11},
        LaunchCase{"Shift with a letter", 12, [](THeadlessDriver& d) { d.type("B"); }, 11},
        LaunchCase{"last hotkey", 40, [](THeadlessDriver& d) { d.type("z"); }, 35},
        LaunchCase{"a key the launcher ignores, then a hotkey", 12,
                   [](THeadlessDriver& d) { d.type("c").key(kbF10).type("5"); }, 5},
        LaunchCase{"Enter on the first entry", 12, [](THeadlessDriver& d) { d.key(kbEnter); }, 0},
        LaunchCase{"Enter after moving the highlight", 12,
                   [](THeadlessDriver& d) { d.key(kbDown).key(kbDown).key(kbEnter); }, 2},
        LaunchCase{"Enter on an entry without a hotkey", 40,
                   [](THeadlessDriver& d) { d.key(kbCtrlPgDn).key(kbUp).key(kbEnter); }, 38},
        LaunchCase{"a click on an item, then on Enter Launch", 40,
                   [](THeadlessDriver& d) { d.click(itemOnScreen(37)).click(enterItem); }, 37},
        LaunchCase{"a wheel turn down over the list, then Enter", 12,
                   [](THeadlessDriver& d) { d.wheel(itemOnScreen(5), mwDown).key(kbEnter); }, 3},
        LaunchCase{"a click on an item, then on Hotkeys", 12,
                   [](THeadlessDriver& d) { d.click(itemOnScreen(4)).click(hotkeysItem); }, 4}));

// A hotkey focuses its entry and then launches it, so both roads write the same script.
TEST_F(LauncherDialogTest, HotkeyAndEnterWriteIdenticalScripts)
{
    writeCatalogueFile(numberedEntries(12));
    expectLaunchOf(10, [](THeadlessDriver& d) { d.type("a"); });
    std::string byHotkey = readFileBytes("go.bat");
    // Without this the second launch could write nothing and still find the first launch's script
    // in place.
    ASSERT_EQ(remove("go.bat"), 0);
    expectLaunchOf(10, [](THeadlessDriver& d) {
        for (int i = 0; i < 10; i++)
            d.key(kbDown);
        d.key(kbEnter);
    });
    EXPECT_EQ(readFileBytes("go.bat"), byHotkey);
}

// An empty path drops only the line that enters the program's directory; the last line, which
// returns to the saved one, stays.
TEST_F(LauncherDialogTest, ScriptForAnEntryWithoutPathHasNoDirectoryChange)
{
    writeCatalogueFile({{"Editor", "edit notes.txt", ""}});
    expectLaunchScript([](THeadlessDriver& d) { d.type("0"); },
                       std::string(launchScriptHead) + "edit notes.txt\r\ncd %_CD%\r\n");
}

// The highlight starts on entry 11, which the new catalogue of two no longer has, so a refresh
// that kept the old index would point past the end.
TEST_F(LauncherDialogTest, RefreshReadsTheCatalogueAgain)
{
    writeCatalogueFile(numberedEntries(12));
    driver.key(kbCtrlPgDn);
    // The file is replaced from within the script because the dialog must first have read the 12
    // entries. A direct call here would overwrite the file before runLauncher creates the dialog.
    driver.check([&] { writeCatalogueFile({{"Only one", "one", ""}, {"And two", "two", ""}}); });
    driver.event(commandEvent(cmRefreshList));
    driver.check([&] {
        TLauncherDialog* launcher = dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(programCount, 2);
        EXPECT_EQ(launcher->programList->range, 2);
        EXPECT_LT(launcher->programList->focused, 2);
        EXPECT_EQ(driver.text(firstColumnText, firstListRow, 11), "0) Only one");
        // The third row held an entry before, so blanks here show that the refresh also erases
        // rows it no longer fills.
        EXPECT_EQ(driver.text(firstColumnText, firstListRow + 2, 10), "          ");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// The highlighted index before the refresh, the size of the new catalogue and the index expected
// afterwards.
struct RefreshCase {
    const char* label;
    int focusedBefore;
    int newCount;
    short focusedAfter;
};

std::ostream& operator<<(std::ostream& out, const RefreshCase& c)
{
    return out << c.label;
}

class LauncherRefresh : public LauncherDialogTest,
                        public ::testing::WithParamInterface<RefreshCase> {};

// The focus stays on its index while the reloaded catalogue still has it; otherwise the list
// and its scroll bar bring it back into range.
TEST_P(LauncherRefresh, KeepsTheFocusedIndexWhileTheCatalogueHoldsIt)
{
    const RefreshCase& c = GetParam();
    writeCatalogueFile(numberedEntries(12));
    for (int i = 0; i < c.focusedBefore; i++)
        driver.key(kbDown);
    driver.check([&] { writeCatalogueFile(numberedEntries(c.newCount)); });
    driver.event(commandEvent(cmRefreshList));
    driver.check([&] {
        TLauncherDialog* launcher = dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current);
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launcher->programList->range, c.newCount);
        EXPECT_EQ(launcher->programList->focused, c.focusedAfter);
        // The scroll bar keeps a position of its own, and if it differed from the list's, the next
        // scroll would start from the wrong entry.
        EXPECT_EQ(launcher->scrollBar->value, c.focusedAfter);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

// The highlight is on index 5 each time, so 6 entries are the fewest that keep it. With 5 left it
// moves to the new last entry, 4, but with 3 left it goes to the top instead of to 2. An empty
// catalogue also gives 0, although no entry has that index.
INSTANTIATE_TEST_SUITE_P(
    Counts, LauncherRefresh,
    ::testing::Values(RefreshCase{"a larger catalogue", 5, 20, 5},
                      RefreshCase{"a smaller catalogue that still holds the entry", 5, 6, 5},
                      RefreshCase{"a catalogue that ends just before the entry", 5, 5, 4},
                      RefreshCase{"a catalogue that ends well before the entry", 5, 3, 0},
                      RefreshCase{"an empty catalogue", 5, 0, 0}));

// The event is handed straight to the dialog, so no other view can take it. A view that handles an
// event clears it, which changes its type; an event that is still evCommand is free for the owner
// to act on.
TEST_F(LauncherDialogTest, LeavesOtherCommandsToItsOwner)
{
    writeCatalogueFile(numberedEntries(3));
    driver.check([&] {
        TLauncherDialog* launcher = dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current);
        ASSERT_NE(launcher, nullptr);
        for (ushort cmd : {cmAbout, cmChangelog, cmSaveConfig, cmMenu}) {
            TEvent event = commandEvent(cmd);
            launcher->handleEvent(event);
            EXPECT_EQ(event.what, evCommand) << "command " << cmd;
        }
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

} // namespace
