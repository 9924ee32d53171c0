/*
 * Checks how TStaticText breaks, centres and colours its text by reading cells back from a running
 * dialog. Each drawing test builds a dialog around one text view, queues a check and an Esc, and
 * then runs the dialog, which carries them out in that order. Expected rows are padded with blanks
 * to the full width of the view, so stray characters to the right of the text or below it fail as
 * well.
 */
#include "tvision_controls/controlsharness.h"

namespace {

// A text, the size of its view and the rows it must give. A leading \x03 centres a line up to its
// line feed, with (width - length) / 2 blanks in front, rounded down: three characters in 10 cells
// get 3, four in 9 get 2. Width is counted in cells, not bytes, so a double-width character takes
// two.
struct LayoutCase {
    const char* name;
    const char* text;
    int width;
    int height;
    std::vector<std::string> rows; // each row as shown, blanks included, width cells long
};
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Padded to width cells (a UTF-8 character takes its cell width).
std::string pad(const std::string& s, int width)
{
    // The text must not be wider than width, since a negative difference would turn into a huge
    // size_t.
    return s + std::string(size_t(width - strwidth(s)), ' ');
}

class StaticTextLayoutTest : public ControlsTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

// Lines break at the last blank that fits, and the blanks at the break are dropped; a word longer
// than the row is cut at the width. After a line feed one more line feed is swallowed, so two in a
// row give no empty row but three do.
TEST_P(StaticTextLayoutTest, RowsAsLaidOut)
{
    const LayoutCase& c = GetParam();
    // Four cells more each way leave room for the frame and a margin around the view, which starts
    // at 2,2.
    TDialog* dialog = new TDialog(TRect(0, 0, c.width + 4, c.height + 4), "Text");
    TStaticText* text = new TStaticText(TRect(2, 2, 2 + c.width, 2 + c.height), c.text);
    dialog->insert(text);
    check([&] {
        for (int y = 0; y < c.height; y++) {
            // Rows after the last expected one must be blank, so a case lists only the rows that
            // hold text or lie between such rows.
            std::string expected =
                y < int(c.rows.size()) ? pad(c.rows[size_t(y)], c.width) : pad("", c.width);
            EXPECT_EQ(textAt(text, 0, y, c.width), expected) << "row " << y;
        }
    });
    // Queued after the check so that the check runs first; this key then ends the dialog and lets
    // runDialog return.
    driver.key(kbEsc);
    runDialog(dialog);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticTextLayoutTest,
    ::testing::Values(
        LayoutCase{"Plain", "Hello", 10, 2, {"Hello"}},
        LayoutCase{"LineFeeds", "one\ntwo\nthree", 10, 4, {"one", "two", "three"}},
        LayoutCase{"CentredLine", "\x03" "abc", 10, 1, {"   abc"}},
        LayoutCase{"CentringEndsAtLineFeed", "\x03" "ab\ncd", 10, 2, {"    ab", "cd"}},
        LayoutCase{"CentredEvenRemainderDropped", "\x03" "abcd", 9, 1, {"  abcd"}},
        LayoutCase{"WrapAtBlank", "alpha beta gamma", 10, 3, {"alpha beta", "gamma"}},
        LayoutCase{"WrapLeavesNoLeadingBlanks", "alpha    beta", 7, 2, {"alpha", "beta"}},
        LayoutCase{"LongWordBrokenAtWidth", "alphabetagammadelta", 10, 2, {"alphabetag", "ammadelta"}},
        LayoutCase{"WrappedLinesStayCentred", "\x03" "aa bb cc dd", 7, 2, {" aa bb", " cc dd"}},
        LayoutCase{"SecondLineFeedIsPartOfTheBreak", "a\n\nb", 10, 3, {"a", "b"}},
        LayoutCase{"ThirdLineFeedMakesAnEmptyRow", "a\n\n\nb", 10, 3, {"a", "", "b"}},
        LayoutCase{"EmptyCentredLineIsAnEmptyRow", "\x03\n\x03x", 5, 2, {"", "  x"}},
        LayoutCase{"TextBeyondTheLastRowIsCut", "1\n2\n3", 5, 2, {"1", "2"}},
        LayoutCase{"Utf8WrapsByCells", "Delete program 'Caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9'?", 35, 2,
                   {"Delete program 'Caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9'?"}},
        LayoutCase{"Utf8CentredByCells", "\x03" "\xC3\xA9t\xC3\xA9", 9, 1, {"   \xC3\xA9t\xC3\xA9"}},
        LayoutCase{"WideCharactersBreakByCells", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC", 5, 3,
                   {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E\xE6\x97\xA5", "\xE6\x9C\xAC"}},
        LayoutCase{"Cp437BytesAreOneCellEach", "\x82\x82\x82 \x82\x82", 4, 2, {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

using StaticTextTest = ControlsTest;

// The About box relies on this exact layout: seven rows, each centred in 36 columns.
TEST_F(StaticTextTest, AboutTextFillsSevenRowsCentred)
{
    // clang-format off
    const char* about =
        "\x03Zentravox Launcher\n\x03\n\x03Version 0.0.1\n\n\x03\n"
        "\x03" "A. Author\n\x03" "contact@example.org\n\x03" "Somewhere, 2024";
    // clang-format on
    TDialog* dialog = new TDialog(TRect(20, 4, 60, 19), "About");
    // 36 columns and exactly seven rows: one row more in the layout would push the last line out
    // of the view.
    TStaticText* text = new TStaticText(TRect(2, 2, 38, 9), about);
    dialog->insert(text);
    // The two empty rows come from the lines that hold only the centring mark. The doubled line
    // feed after the version adds none, because its second half belongs to the break.
    const std::vector<std::string> lines = {
        "Zentravox Launcher", "", "Version 0.0.1", "", "A. Author", "contact@example.org",
        "Somewhere, 2024"};
    check([&] {
        for (int y = 0; y < 7; y++) {
            const std::string& line = lines[size_t(y)];
            // The byte length serves as the cell width because these lines are plain ASCII. The
            // version line has 13 characters, so it starts at (36 - 13) / 2 = 11, the column read
            // again after the loop.
            int column = (36 - int(line.size())) / 2;
            std::string expected = std::string(size_t(column), ' ') + line;
            EXPECT_EQ(textAt(text, 0, y, 36), pad(expected, 36)) << "row " << y;
        }
        EXPECT_EQ(textAt(text, 11, 2, 13), "Version 0.0.1");
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(StaticTextTest, DrawnInTheDialogsTextColour)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 20, 6), "T");
    TStaticText* text = new TStaticText(TRect(2, 2, 12, 3), "Hi");
    dialog->insert(text);
    check([&] {
        // Goes over all ten cells, so the blanks after the two letters must have the text colour
        // too.
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(attrAt(text, x, 0), grayDialog::staticText) << x;
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(StaticTextTest, GetTextCopiesTheText)
{
    // Lives on the stack because no group takes it over; a view inserted in a dialog is made with
    // new and goes with its owner.
    TStaticText text(TRect(0, 0, 10, 1), "some text");
    // getText is given no size, so the buffer must be big enough for the text and its closing
    // zero.
    char buf[256];
    text.getText(buf);
    EXPECT_STREQ(buf, "some text");
}

TEST_F(StaticTextTest, NullTextDrawsBlank)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 20, 6), "T");
    // An empty view with a null pointer: it must act as a text of no length and still paint its
    // whole row.
    TStaticText* text = new TStaticText(TRect(2, 2, 12, 3), TStringView());
    dialog->insert(text);
    check([&] { EXPECT_EQ(textAt(text, 0, 0, 10), std::string(10, ' ')); });
    driver.key(kbEsc);
    runDialog(dialog);
}

} // namespace
