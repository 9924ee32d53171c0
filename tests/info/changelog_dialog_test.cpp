/*
 * Runs the changelog dialog on various contents of CHANGE.log and compares the viewer's cells and
 * the scroll bars with what the text should give. A test puts the file in place, queues keys and
 * checks on driver, and then calls runDialog, which plays that script in order: a check sees the
 * effect of the keys queued before it, and Esc comes last to end the run. Lambdas that capture by
 * reference depend on locals of the test that outlive runDialog; helpers that return before it
 * capture by value.
 */
#include "info/infoharness.h"

#include <string>
#include <vector>

#define Uses_TFrame
#include <tvision/tv.h>

#include "info/tchangelogdialog.h"
#include "info/tfileviewer.h"

namespace {

// The viewer fills the dialog (5, 2, 75, 20) inside its frame: 68 x 16 cells from (6, 3).
const int viewerLeft = 6;
const int viewerTop = 3;
const int viewerWidth = 68;
const int viewerHeight = 16;

std::string blankRow()
{
    return std::string(viewerWidth, ' ');
}

// The text padded with blanks to the viewer's width, as a row of the viewer shows it.
std::string row(const std::string& text)
{
    // Longer text is cut at the right edge, as the viewer cuts it. The width is counted in bytes,
    // so this fits ASCII only; the tests with accented text build their rows by hand.
    return (text + blankRow()).substr(0, viewerWidth);
}

// Characters that differ from one column to the next, so that a wrong offset shows.
std::string columnPattern(int length)
{
    std::string text;
    // Upper and lower case alternate every 26 columns, and the pattern repeats after 52. Column 32
    // gives 'A' + 6 + 32 = 'g', so a row scrolled by 32 starts with 'g' where an unscrolled one
    // starts with 'A'.
    for (int i = 0; i < length; i++)
        text += char('A' + i % 26 + (i / 26 % 2) * ('a' - 'A'));
    return text;
}

class ChangelogDialogTest : public HeadlessInfoTest {
protected:
    std::string viewerRow(int y) const
    {
        return desktopText(viewerLeft, viewerTop + y, viewerWidth);
    }

    // Script step: the rows of the viewer from the top, blank below them.
    void expectRows(const std::vector<std::string>& rows)
    {
        // The rows are copied into the lambda because it runs later, inside runDialog, when the
        // argument may be gone. Rows past viewerHeight would not be compared.
        driver.check([this, rows] {
            for (int y = 0; y < viewerHeight; y++) {
                std::string expected = y < int(rows.size()) ? row(rows[size_t(y)]) : blankRow();
                EXPECT_EQ(viewerRow(y), expected) << "row " << y;
            }
        });
    }
};

TEST_F(ChangelogDialogTest, IsBuiltInTheFixedLayout)
{
    TChangelogDialog* dialog = new TChangelogDialog;
    EXPECT_EQ(dialog->getBounds(), TRect(5, 2, 75, 20));
    EXPECT_STREQ(dialog->getTitle(80), changelogTitle);
    EXPECT_EQ(dialog->flags, wfMove | wfClose);

    std::vector<TView*> views = subviewsInInsertionOrder(dialog);
    // The indexing below needs all four views, so a wrong count has to end the test here.
    ASSERT_EQ(views.size(), 4u);
    EXPECT_NE(dynamic_cast<TFrame*>(views[0]), nullptr);
    TScrollBar* vertical = dynamic_cast<TScrollBar*>(views[1]);
    TScrollBar* horizontal = dynamic_cast<TScrollBar*>(views[2]);
    TFileViewer* viewer = dynamic_cast<TFileViewer*>(views[3]);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(vertical->getBounds(), TRect(69, 1, 70, 17));
    EXPECT_EQ(horizontal->getBounds(), TRect(2, 17, 68, 18));
    EXPECT_EQ(viewer->getBounds(), TRect(1, 1, 69, 17));
    // Both bars take the keys the viewer leaves.
    EXPECT_TRUE(vertical->options & ofPostProcess);
    EXPECT_TRUE(horizontal->options & ofPostProcess);
    EXPECT_EQ(dialog->current, viewer);
    EXPECT_STREQ(viewer->fileName, "CHANGE.log");
    TObject::destroy(dialog);
}

// One file and the scroll ranges it must give. A maximum is the text's size less the viewer's, and
// not below 0: 17 lines of 69 characters in 68 x 16 cells give 1 and 1, a longest line of 100
// gives 32, and 40 lines give 24. The title also becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct RangeCase {
    const char* title;
    bool fileExists;
    std::vector<std::string> lines;
    int horizontalMax;
    int verticalMax;
};

// GoogleTest finds this by argument-dependent lookup and prints the title in its messages instead
// of the bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.title;
}

class ChangelogRangeTest : public ChangelogDialogTest,
                           public ::testing::WithParamInterface<RangeCase> {};

// The bars learn the viewer's limit when the dialog comes on the screen.
TEST_P(ChangelogRangeTest, ScrollBarsCoverTheText)
{
    const RangeCase& c = GetParam();
    if (c.fileExists)
        writeFileBytes("CHANGE.log", linesOfText(c.lines));
    TChangelogDialog* dialog = new TChangelogDialog;
    DialogScrollBars bars = scrollBarsOf(dialog);
    ASSERT_NE(bars.vertical, nullptr);
    ASSERT_NE(bars.horizontal, nullptr);

    driver.check([&] {
        EXPECT_EQ(bars.horizontal->minVal, 0);
        EXPECT_EQ(bars.horizontal->maxVal, c.horizontalMax);
        EXPECT_EQ(bars.vertical->minVal, 0);
        EXPECT_EQ(bars.vertical->maxVal, c.verticalMax);
        // A page is one cell less than the viewer, 67 columns or 15 lines, so one column or line
        // of the old page stays in view.
        EXPECT_EQ(bars.horizontal->pgStep, viewerWidth - 1);
        EXPECT_EQ(bars.vertical->pgStep, viewerHeight - 1);
        EXPECT_EQ(bars.horizontal->arStep, 1);
        EXPECT_EQ(bars.vertical->arStep, 1);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

std::vector<std::string> linesOfLength(int count, int length)
{
    return std::vector<std::string>(size_t(count), std::string(size_t(length), 'x'));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, ChangelogRangeTest,
    ::testing::Values(
        RangeCase {"MissingFile", false, {}, 0, 0},
        RangeCase {"EmptyFile", true, {}, 0, 0},
        RangeCase {"TenShortLines", true, numberedLines(10), 0, 0},
        RangeCase {"ExactlyFills", true, linesOfLength(16, 68), 0, 0},
        RangeCase {"OneBeyondEachEdge", true, linesOfLength(17, 69), 1, 1},
        RangeCase {"LongestLine100", true, {"short", columnPattern(100), ""}, 32, 0},
        RangeCase {"FortyLines", true, numberedLines(40), 0, 24}),
    [](const ::testing::TestParamInfo<RangeCase>& testInfo) { return std::string(testInfo.param.title); });
// clang-format on

TEST_F(ChangelogDialogTest, MissingFileShowsTheNoticeInTheTopRow)
{
    // No file is written here. The notice is the only text, so the 15 rows below it are checked to
    // be blank as well.
    expectRows({"Could not open CHANGE.log file"});
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
}

TEST_F(ChangelogDialogTest, ShortFileLeavesTheRowsBelowItBlank)
{
    std::vector<std::string> lines = numberedLines(10);
    // An empty line in the middle must keep its row; if it were dropped, the lines after it would
    // move up and fail the comparison.
    lines[4] = "";
    writeFileBytes("CHANGE.log", linesOfText(lines));
    expectRows(lines);
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
}

TEST_F(ChangelogDialogTest, DrawsEveryLineFromTheScrolledColumn)
{
    std::string longest = columnPattern(100);
    std::string ofShift = columnPattern(32);
    std::string oneBeyondShift = columnPattern(33);
    writeFileBytes("CHANGE.log", linesOfText({longest, "short", ofShift, oneBeyondShift, ""}));
    TChangelogDialog* dialog = new TChangelogDialog;
    DialogScrollBars bars = scrollBarsOf(dialog);

    expectRows({longest, "short", ofShift, oneBeyondShift, ""});
    driver.key(kbEnd);
    // The longest line has 100 cells and the viewer shows 68, so End stops at 100 - 68 = 32.
    driver.check([&] { EXPECT_EQ(bars.horizontal->value, 32); });
    // At column 32 the line of 32 characters has just run out and the line of 33 shows its last
    // one, which tests both sides of the boundary. The blank for "short" is written out because
    // substr throws when the start lies beyond the end of the string.
    expectRows({longest.substr(32), "", "", oneBeyondShift.substr(32), ""});
    driver.key(kbLeft);
    // One column back, the line of 32 characters shows its last one again, while "short" is still
    // out of view.
    expectRows({longest.substr(31), "", ofShift.substr(31), oneBeyondShift.substr(31), ""});
    driver.key(kbHome);
    expectRows({longest, "short", ofShift, oneBeyondShift, ""});
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(ChangelogDialogTest, ScrollsByLinePageAndToTheEnds)
{
    writeFileBytes("CHANGE.log", linesOfText(numberedLines(40)));
    // Only the top and bottom rows are compared, which fixes the position because the lines are
    // numbered. The line number is captured by value, as the check runs after this lambda has
    // returned.
    auto showsFrom = [this](int first) {
        driver.check([this, first] {
            EXPECT_EQ(viewerRow(0), row("line " + std::to_string(first)));
            EXPECT_EQ(viewerRow(viewerHeight - 1), row("line " + std::to_string(first + 15)));
        });
    };
    showsFrom(1);
    driver.key(kbDown);
    showsFrom(2);
    driver.key(kbPgDn);
    // A page moves 15 lines: 2 + 15 = 17 here, and 25 - 15 = 10 on the way back up.
    showsFrom(17);
    driver.key(kbCtrlPgDn);
    showsFrom(25); // the last line in the bottom row
    driver.key(kbPgUp);
    showsFrom(10);
    driver.key(kbUp);
    showsFrom(9);
    driver.key(kbCtrlPgUp);
    showsFrom(1);
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
}

// A UTF-8 character is one character of its cell width: the text is as wide as its widest line
// in cells, and it scrolls sideways by cells, never showing part of a character.
TEST_F(ChangelogDialogTest, Utf8LinesScrollSidewaysByCells)
{
    std::string accented;
    for (int i = 0; i < 100; i++)
        accented += "\xC3\xA9";
    writeFileBytes("CHANGE.log", accented + "\r\nplain\r\n");
    // Turns cells into bytes: this character takes two bytes and one cell, so cell 32 starts at
    // byte 64.
    auto cells = [&](int from, int count) {
        return accented.substr(size_t(from) * 2, size_t(count) * 2);
    };
    driver.key(kbRight).check([&] {
        EXPECT_EQ(viewerRow(0), cells(1, viewerWidth));
        EXPECT_EQ(viewerRow(1), row("lain"));
    });
    // The line is 100 cells but 200 bytes. A width counted in bytes would let End scroll to 132,
    // past the end of the text, and leave the row blank.
    driver.key(kbEnd).check([&] {
        EXPECT_EQ(viewerRow(0), cells(100 - viewerWidth, viewerWidth))
            << "the last cell shows at the right edge";
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
    // A step left in the queue would mean that a check never ran and the test passed without it.
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// A combining mark is drawn over its letter and takes no cell, also in the width the viewer
// scrolls over.
TEST_F(ChangelogDialogTest, CombiningMarksTakeNoCellOfTheirOwn)
{
    const std::string acute = "\xCC\x81";
    std::string marked;
    for (int i = 0; i < 80; i++)
        marked += "e" + acute;
    writeFileBytes("CHANGE.log", "Cafe" + acute + " | x\r\n" + marked + "\r\n");
    // Each letter with its mark is three bytes in one cell, so cutting at multiples of three keeps
    // the mark with its letter.
    auto cells = [&](int from, int count) {
        return marked.substr(size_t(from) * 3, size_t(count) * 3);
    };
    // The first line fills 8 cells with 10 bytes. Its padding is therefore counted by hand, since
    // row would add two blanks too few.
    driver.check([&] {
        EXPECT_EQ(viewerRow(0),
                  "Cafe" + acute + " | x" + std::string(size_t(viewerWidth) - 8, ' '));
        EXPECT_EQ(viewerRow(1), cells(0, viewerWidth));
    });
    driver.key(kbEnd).check([&] {
        EXPECT_EQ(viewerRow(1), cells(80 - viewerWidth, viewerWidth)) << "80 cells wide, not 160";
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// A physical line longer than a stored line goes on in the next one; a UTF-8 character at the
// cut goes there whole.
TEST_F(ChangelogDialogTest, ALongLineIsNeverCutInsideACharacter)
{
    // After the 'a's one byte is left in the stored line, too little for the two-byte character.
    // It has to open the next stored line, so the second row starts with it and holds three cells
    // of text.
    writeFileBytes("CHANGE.log", std::string(size_t(TFileViewer::maxStoredLineLength) - 1, 'a') +
                                     "\xC3\xA9" + "bc\r\n");
    driver.check([&] {
        EXPECT_EQ(viewerRow(0), std::string(size_t(viewerWidth), 'a'));
        EXPECT_EQ(viewerRow(1),
                  std::string("\xC3\xA9") + "bc" + std::string(size_t(viewerWidth) - 3, ' '));
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// The wheel over the text scrolls three lines a turn; over the frame it does nothing.
TEST_F(ChangelogDialogTest, TheWheelScrollsTheText)
{
    writeFileBytes("CHANGE.log", linesOfText(numberedLines(40)));
    TPoint overText{viewerLeft + 10, viewerTop + 5}, overFrame{viewerLeft + 10, viewerTop - 1};
    driver.wheel(overText, mwDown).wheel(overText, mwDown).check([&] {
        EXPECT_EQ(viewerRow(0), row("line 7"));
    });
    driver.wheel(overText, mwUp).wheel(overFrame, mwDown).check([&] {
        EXPECT_EQ(viewerRow(0), row("line 4"));
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// The line is drawn byte for byte: no tab expansion, no '~' highlighting.
TEST_F(ChangelogDialogTest, TabAndTildeTakeOneCellEachInTheTextColour)
{
    writeFileBytes("CHANGE.log", "a\tb~c~d\n");
    // The expected tab glyph is taken from the library's own draw buffer, so the test does not fix
    // which character stands for a tab. The attribute given here plays no part, as only the
    // character is read.
    TDrawBuffer glyphs;
    glyphs.moveChar(0, '\t', 0x07, 1);
    uint32_t tabGlyph = glyphs.data[0].ch;

    driver.check([&] {
        TPoint at = onScreen(viewerLeft, viewerTop);
        const uint32_t expected[] = {'a', tabGlyph, 'b', '~', 'c', '~', 'd', ' '};
        for (int x = 0; x < 8; x++) {
            EXPECT_EQ(driver.charAt(at.x + x, at.y), expected[x]) << "column " << x;
            EXPECT_EQ(driver.attrAt(at.x + x, at.y), driver.attrAt(at.x, at.y)) << "column " << x;
        }
        // The empty area below the text must have the text's colour as well.
        EXPECT_EQ(driver.attrAt(at.x, at.y + 1), driver.attrAt(at.x, at.y));
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
}

// A file longer than the viewer holds ends, at the bottom of the text, with how much is missing.
TEST_F(ChangelogDialogTest, AnOversizedFileEndsWithTheNumberOfLinesNotShown)
{
    writeFileBytes("CHANGE.log", linesOfText(numberedLines(65000)));
    TChangelogDialog* dialog = new TChangelogDialog;
    DialogScrollBars bars = scrollBarsOf(dialog);

    driver.key(kbCtrlPgDn);
    driver.check([&] {
        // The notice takes the last place in the collection, so one line fewer than
        // maxCollectionSize is shown. The literal count below depends on that limit: 65000 - 48621
        // = 16379 lines, and with the notice 16380 entries.
        EXPECT_EQ(bars.vertical->maxVal, maxCollectionSize - viewerHeight);
        EXPECT_EQ(viewerRow(viewerHeight - 2),
                  row("line " + std::to_string(maxCollectionSize - 1)));
        EXPECT_EQ(viewerRow(viewerHeight - 1), row("... 48,621 more lines not shown"));
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(ChangelogDialogTest, ReadsTheFileAgainAtEachOpening)
{
    writeFileBytes("CHANGE.log", "first version\n");
    expectRows({"first version"});
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);

    // The second file differs in both text and number of lines, so anything kept from the first
    // dialog would show. Its steps are queued only after the first run has used up its own.
    writeFileBytes("CHANGE.log", "second version\nwith two lines\n");
    expectRows({"second version", "with two lines"});
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
}

} // namespace
