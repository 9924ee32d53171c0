/*
 * Checks that combining marks are drawn, measured, walked over and cut together with the character
 * they belong to. The tests write UTF-8 text into a TDrawBuffer and turn its cells back into
 * strings with cellTexts, so that expected and drawn text compare cell by cell. The widths from
 * strwidth, cstrlen and TText have to agree with the number of cells written. The last test goes
 * on to the screen buffer and reads what the headless driver shows after a flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tvision/tv.h>

#include "support/headlessscreen.h"

// A combining mark takes no cell of its own: it is drawn over the character before it, and every
// measure of the text counts it so.

namespace {

const std::string acute = "\xCC\x81";      // U+0301
const std::string dotBelow = "\xCC\xA3";   // U+0323
const std::string circumflex = "\xCC\x82"; // U+0302
const std::string wide = "\xE4\xB8\xAD";   // U+4E2D, two cells

std::string marksOf(const TScreenCell& cell)
{
    // The array has no closing zero when it is full, so the whole of it is copied first and then
    // cut at the first zero. If there is none, find() gives npos and substr keeps everything.
    std::string marks(cell.marks, sizeof(cell.marks));
    return marks.substr(0, marks.find('\0'));
}

// What each cell shows, as UTF-8: its character and the marks over it; "" for the second half
// of a wide character.
std::vector<std::string> cellTexts(const TDrawBuffer& b, int from, int count)
{
    std::vector<std::string> texts;
    for (int i = from; i < from + count; ++i) {
        const TScreenCell& cell = b.data[i];
        std::string text;
        // A 2 marks the second half of a wide character, which adds an empty string, so that
        // indexes in the result still match cells.
        if (cell.wide != 2) {
            uint32_t ch = cell.ch;
            // Encodes up to U+FFFF in one to three bytes, which covers the characters used here.
            // For example, U+4E2D gives E4 B8 AD.
            if (ch < 0x80)
                text += char(ch);
            else if (ch < 0x800)
                text += {char(0xC0 | (ch >> 6)), char(0x80 | (ch & 0x3F))};
            else
                text += {char(0xE0 | (ch >> 12)), char(0x80 | ((ch >> 6) & 0x3F)),
                         char(0x80 | (ch & 0x3F))};
            text += marksOf(cell);
        }
        texts.push_back(text);
    }
    return texts;
}

struct MarkCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> cells;
};
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class CombiningMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CombiningMarkTest, JoinsTheCellBeforeItAndMeasuresAsDrawn)
{
    const MarkCase& c = GetParam();
    TStringView text(c.bytes.data(), c.bytes.size());
    TDrawBuffer b;
    // moveStr returns the number of cells filled, and the other measures are compared with it. A
    // wide character counts as two: one with a mark, followed by "a", gives 3.
    ushort n = b.moveStr(0, text, 0x07);
    EXPECT_EQ(cellTexts(b, 0, n), c.cells);
    EXPECT_EQ(strwidth(text), int(n));
    EXPECT_EQ(cstrlen(text), int(n));
    // Walking by characters meets each cell once.
    int cells = 0;
    // next() gives the bytes of a character together with its marks, so the loop does not stop at
    // a mark and count it as a cell.
    for (size_t i = 0; i < text.size(); i += TText::next(text.substr(i)))
        cells += TText::width(text.substr(i));
    EXPECT_EQ(cells, int(n));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Marks, CombiningMarkTest,
    ::testing::Values(
        MarkCase{"AfterALetter", "Cafe" + acute + "!", {"C", "a", "f", "e" + acute, "!"}},
        MarkCase{"TwoOverOneLetter", "e" + dotBelow + circumflex + "x", {"e" + dotBelow + circumflex, "x"}},
        MarkCase{"MoreThanACellHoldsAreLeftOut", "e" + acute + acute + acute + acute + acute + acute + "x",
                 {"e" + acute + acute + acute + acute + acute, "x"}},
        MarkCase{"OverAWideCharacter", wide + acute + "a", {wide + acute, "", "a"}},
        MarkCase{"OverACodePage437Glyph", "\xB3" + acute, {"\xE2\x94\x82" + acute}},
        MarkCase{"AtTheStartOverABlank", acute + "ab", {" " + acute, "a", "b"}},
        MarkCase{"TwoAtTheStartShareTheBlank", acute + circumflex + "a", {" " + acute + circumflex, "a"}},
        MarkCase{"FormatCharacterStillReplaced", "a\xE2\x80\x8B" "b", {"a", "\xEF\xBF\xBD", "b"}},
        // Terminals give a spacing mark (U+0903) a cell or none, as their tables have it.
        MarkCase{"SpacingMarkStillReplaced", "a\xE0\xA4\x83", {"a", "\xEF\xBF\xBD"}}),
    [](const ::testing::TestParamInfo<MarkCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(CombiningMarks, TextWalksOverAMarkWithItsLetter)
{
    // Byte offsets: x at 0, e at 1, the marks at 2 and 4, y at 6. So next() from 1 takes 1 + 2 + 2
    // = 5 bytes, and prev() from 6 goes back the same 5.
    std::string s = "xe" + acute + circumflex + "y";
    TStringView t(s.data(), s.size());
    EXPECT_EQ(TText::next(t.substr(1)), 5u);
    EXPECT_EQ(TText::width(t.substr(1)), 1);
    EXPECT_EQ(TText::prev(t, 6), 5u) << "back over both marks to their letter";
    EXPECT_EQ(TText::prev(t, 2), 1u);
    // With no letter before it, the mark stands as a character of its own, two bytes long and one
    // cell wide.
    std::string lone = acute + "y";
    EXPECT_EQ(TText::next(TStringView(lone.data(), lone.size())), 2u);
    EXPECT_EQ(TText::width(TStringView(lone.data(), lone.size())), 1) << "a cell of its own";
    EXPECT_EQ(TText::prev(TStringView(lone.data(), lone.size()), 2), 2u);
}

struct MarkWindowCase {
    const char* name;
    std::string text;
    // The most cells to write and the number of cells of the text to skip first; both count cells,
    // not bytes.
    ushort width, begin;
    std::vector<std::string> cells;
};
void PrintTo(const MarkWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class CombiningMarkWindowTest : public ::testing::TestWithParam<MarkWindowCase> {};

TEST_P(CombiningMarkWindowTest, MarksGoWithTheirLetterIntoTheWindow)
{
    const MarkWindowCase& c = GetParam();
    TDrawBuffer b;
    // The dots make a write past the window visible: the text starts at cell 1, and the cell after
    // its last one must still hold a dot.
    b.moveChar(0, '.', 0x07, 20);
    ushort n = b.moveStr(1, TStringView(c.text.data(), c.text.size()), 0x07, c.width, c.begin);
    EXPECT_EQ(cellTexts(b, 1, n), c.cells);
    EXPECT_EQ(cellTexts(b, 1 + n, 1), std::vector<std::string>{"."}) << "nothing after the window";
}

// A mark still joins the last cell when the window is full, and is skipped when its letter is.
// Starting at cell 1 of a wide character cuts it in half: the half left shows as a blank, without
// the mark.
INSTANTIATE_TEST_SUITE_P(
    Windows, CombiningMarkWindowTest,
    ::testing::Values(
        MarkWindowCase{"MarkOnTheLastCell", "ae" + acute + "b", 2, 0, {"a", "e" + acute}},
        MarkWindowCase{"LetterSkippedWithItsMark", "e" + acute + "bc", 5, 1, {"b", "c"}},
        MarkWindowCase{"FirstCellShownWithItsMark", "ae" + acute + "b", 5, 1, {"e" + acute, "b"}},
        MarkWindowCase{"LoneMarkSkippedAsACell", acute + "bc", 5, 1, {"b", "c"}},
        MarkWindowCase{"CutWideCharacterDropsItsMark", wide + acute + "b", 5, 1, {" ", "b"}}),
    [](const ::testing::TestParamInfo<MarkWindowCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST(CombiningMarks, AMarkAfterATildeJoinsTheHighlightedLetter)
{
    TDrawBuffer b;
    // The closing tilde stands between the letter and its mark. It takes no cell, so the mark must
    // still reach the e.
    std::string text = "~e~" + acute + "x";
    ushort n = b.moveCStr(0, TStringView(text.data(), text.size()), TAttrPair(0x7470));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(cellTexts(b, 0, 2), (std::vector<std::string>{"e" + acute, "x"}));
    // The high byte of the pair, 0x74, is the colour between tildes; 0x70 is for the rest.
    EXPECT_EQ(b.data[0].attr, 0x74);
    EXPECT_EQ(cstrlen(TStringView(text.data(), text.size())), 2);
}

TEST(CombiningMarks, WritingOverACellTakesItsMarksAway)
{
    TDrawBuffer b;
    std::string text = "e" + acute + "e" + acute + "e" + acute;
    b.moveStr(0, TStringView(text.data(), text.size()), 0x07);
    // Three ways of writing a cell, by string, by repeated character and by single character, each
    // over an accented letter.
    b.moveStr(0, "x", 0x07);
    b.moveChar(1, 'y', 0x07, 1);
    b.putChar(2, 'z');
    EXPECT_EQ(cellTexts(b, 0, 3), (std::vector<std::string>{"x", "y", "z"}));
}

// A wide character whose second half a view in front overwrote shows as a blank, without its
// marks.
class CombiningMarkScreenTest : public HeadlessScreenTest {};

TEST_F(CombiningMarkScreenTest, ABrokenWideCharacterLeavesNoMark)
{
    TScreen::resume();
    TDrawBuffer b;
    std::string text = wide + acute + "x";
    b.moveStr(0, TStringView(text.data(), text.size()), 0x07);
    // Puts an ordinary cell over the second half, as a view in front would, and leaves the first
    // half with its mark in cell 0.
    b.data[1] = TScreenCell{'y', 0x07, 0, {}};
    // The three cells go to the start of the screen buffer, its top left corner. Nothing reaches
    // the driver until the flush.
    std::copy(b.data, b.data + 3, TScreen::screenBuffer);
    TScreen::flushScreen();
    EXPECT_EQ(driver.text(0, 0, 3), " yx");
    TScreen::suspend();
}

} // namespace
