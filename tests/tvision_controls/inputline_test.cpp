#include "tvision_controls/controlsharness.h"

#include <algorithm>
#include <cstring>

namespace {

// An input line (focus order: first) and a button after it.
class InputLineTest : public ControlsTest {
protected:
    // The text is set before the line is inserted. The button comes last and takes the focus, so
    // after build() the line is unfocused with nothing selected, and tests that type into it
    // select it first or move there by key or mouse. A width of 12 leaves ten cells for text.
    void build(int width = 12, uint aMaxLen = 20, const char* initial = "")
    {
        dialog = new RecordingDialog(TRect(0, 0, 40, 10), "Input");
        line = new TInputLine(TRect(2, 2, 2 + width, 3), aMaxLen);
        line->setData(const_cast<char*>(initial));
        dialog->insert(line);
        button = new TButton(TRect(2, 5, 12, 7), "~O~K", cmOK, bfNormal);
        dialog->insert(button);
    }
    void finish() { runToEsc(dialog); }

    RecordingDialog* dialog = nullptr;
    TInputLine* line = nullptr;
    TButton* button = nullptr;
};

// setData and getData (no event loop needed).

class InputLineDataTest : public ControlsTest {};

TEST_F(InputLineDataTest, DataSizeIsTheWholeBuffer)
{
    for (uint n : {1u, 2u, 20u, 512u, 1024u}) {
        TInputLine line(TRect(0, 0, 10, 1), n);
        EXPECT_EQ(line.dataSize(), n);
        // The constructor's limit includes the closing NUL: a limit of 20 makes a buffer of 20
        // bytes that holds 19 bytes of text, and a limit of 1 holds none.
        EXPECT_EQ(line.maxLen, int(n) - 1);
    }
}

struct SetDataCase {
    const char* name;
    uint aMaxLen;
    const char* given; // null: a null pointer
    const char* expected;
};
void PrintTo(const SetDataCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputLineSetDataTest : public ControlsTest,
                             public ::testing::WithParamInterface<SetDataCase> {};

TEST_P(InputLineSetDataTest, CopiesAtMostTheLimitAndSelectsAll)
{
    const SetDataCase& c = GetParam();
    TInputLine line(TRect(0, 0, 10, 1), c.aMaxLen);
    if (c.given != nullptr) {
        // A heap copy of exactly the string and its NUL, so that a read beyond it is caught.
        std::vector<char>* exact =
            new std::vector<char>(c.given, c.given + std::strlen(c.given) + 1);
        line.setData(exact->data());
        // The source is gone before the line's text is read, so a line that kept the pointer
        // instead of copying would be reading freed memory.
        delete exact;
    } else
        line.setData(nullptr);
    EXPECT_STREQ(line.data, c.expected);
    // This is a length in bytes, so \"ab\" with a three-byte character puts the end of the
    // selection and the cursor at 5.
    int len = int(std::strlen(c.expected));
    EXPECT_EQ(line.selStart, 0);
    EXPECT_EQ(line.selEnd, len);
    EXPECT_EQ(line.curPos, len);
}

// A limit of 6 leaves five bytes. \"abcd\" and a two-byte character need six, so the character is
// dropped whole, while \"ab\" and a three-byte one fit exactly. A lead byte followed by a plain
// letter starts no valid sequence and counts as a single byte, so it may take the fifth place.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLineSetDataTest,
    ::testing::Values(
        SetDataCase{"Short", 6, "abc", "abc"}, SetDataCase{"ExactlyTheLimit", 6, "abcde", "abcde"},
        SetDataCase{"LongerIsCut", 6, "abcdefgh", "abcde"}, SetDataCase{"Empty", 6, "", ""},
        SetDataCase{"Null", 6, nullptr, ""}, SetDataCase{"OneByteBufferHoldsNothing", 1, "abc", ""},
        // Cut at whole characters: a UTF-8 sequence the limit would split is left out.
        SetDataCase{"TwoByteCharacterAcrossTheLimit", 6, "abcd\xC3\xA9", "abcd"},
        SetDataCase{"ThreeByteCharacterAcrossTheLimit", 6, "abc\xE2\x82\xACx", "abc"},
        SetDataCase{"FourByteCharacterAcrossTheLimit", 6, "abcd\xF0\x9F\x98\x80", "abcd"},
        SetDataCase{"CharacterEndingAtTheLimit", 6, "ab\xE2\x82\xACxy", "ab\xE2\x82\xAC"},
        SetDataCase{"LoneLeadByteIsACharacterOfItsOwn", 6, "abcd\xC3xy", "abcd\xC3"}),
    [](const ::testing::TestParamInfo<SetDataCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(InputLineDataTest, GetDataTransfersTheWholeBufferAndNoMore)
{
    TInputLine line(TRect(0, 0, 10, 1), 8);
    line.setData(const_cast<char*>("abc"));
    // One byte more than the line's buffer of 8; the ninth keeps its filler unless getData writes
    // too far.
    std::vector<char> out(9, '\x55');
    line.getData(out.data());
    EXPECT_STREQ(out.data(), "abc");
    // This compares the bytes behind the NUL as well, since the whole buffer is transferred, not
    // just the string.
    EXPECT_EQ(std::memcmp(out.data(), line.data, 8), 0);
    EXPECT_EQ(out[8], '\x55');
}

// Editing.

struct Step {
    // Used only when text is null; otherwise the step types text, and key and shift are ignored.
    ushort key;
    const char* text;
    ushort shift;
};
Step K(ushort key, ushort shift = 0)
{
    return {key, nullptr, shift};
}
Step T(const char* text)
{
    return {0, text, 0};
}

// The steps are played in order on a line that starts with initial fully selected; expected and
// curPos describe it afterwards, with curPos in bytes.
struct EditCase {
    const char* name;
    uint aMaxLen;
    const char* initial;
    std::vector<Step> steps;
    const char* expected;
    int curPos;
};
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputLineEditTest : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

// The line gets the focus first, which selects its whole text.
TEST_P(InputLineEditTest, Result)
{
    const EditCase& c = GetParam();
    build(12, c.aMaxLen, c.initial);
    // Getting the focus puts the cursor at the end of the selected text. That is why, in
    // CursorKeyClearsTheSelection, Left goes from 5 to 4 and the x lands before the o, leaving the
    // cursor at 5.
    line->select();
    for (const Step& s : c.steps) {
        if (s.text != nullptr)
            driver.type(s.text);
        else
            driver.key(s.key, s.shift);
    }
    check([&] {
        // A full line refuses further text, but a selection is removed before the limit is
        // applied: with five bytes allowed, typing X over the selected \"abcde\" succeeds. With
        // three bytes allowed, a letter and a two-byte character fill the line, and a second such
        // character is refused whole.
        EXPECT_STREQ(line->data, c.expected);
        // The cursor moves by whole characters but is counted in bytes. A letter e, its two-byte
        // combining mark and b take four bytes, so the first Left goes from 4 to 3 and the second
        // passes mark and letter together to 0.
        EXPECT_EQ(line->curPos, c.curPos);
    });
    finish();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLineEditTest,
    ::testing::Values(
        EditCase{"TypeIntoEmpty", 20, "", {T("abc")}, "abc", 3},
        EditCase{"FirstCharacterReplacesTheSelection", 20, "hello", {T("x")}, "x", 1},
        EditCase{"CursorKeyClearsTheSelection", 20, "hello", {K(kbLeft), T("x")}, "hellxo", 5},
        EditCase{"HomeThenType", 20, "hello", {K(kbHome), T("x")}, "xhello", 1},
        EditCase{"EndThenType", 20, "hello", {K(kbHome), K(kbEnd), T("!")}, "hello!", 6},
        EditCase{"RightMovesOn", 20, "hello", {K(kbHome), K(kbRight), K(kbRight), T("-")}, "he-llo", 3},
        EditCase{"LeftStopsAtTheStart", 20, "hi", {K(kbHome), K(kbLeft)}, "hi", 0},
        EditCase{"RightStopsAtTheEnd", 20, "hi", {K(kbEnd), K(kbRight)}, "hi", 2},
        EditCase{"Backspace", 20, "hello", {K(kbEnd), K(kbBack)}, "hell", 4},
        EditCase{"BackspaceAtTheStart", 20, "hello", {K(kbHome), K(kbBack)}, "hello", 0},
        EditCase{"BackspaceDeletesTheSelection", 20, "hello", {K(kbBack)}, "", 0},
        EditCase{"DelAtTheCursor", 20, "hello", {K(kbHome), K(kbDel)}, "ello", 0},
        EditCase{"DelAtTheEnd", 20, "hello", {K(kbEnd), K(kbDel)}, "hello", 5},
        EditCase{"DelDeletesTheSelection", 20, "hello", {K(kbDel)}, "", 0},
        EditCase{"OverwriteReplaces", 20, "hello", {K(kbHome), K(kbIns), T("XY")}, "XYllo", 2},
        EditCase{"OverwriteAtTheEndAppends", 20, "hello", {K(kbEnd), K(kbIns), T("!")}, "hello!", 6},
        EditCase{"InsTwiceIsInsertAgain", 20, "hello", {K(kbHome), K(kbIns), K(kbIns), T("X")}, "Xhello", 1},
        EditCase{"LimitRefusesMore", 6, "", {T("abcdefg")}, "abcde", 5},
        EditCase{"FullLineStillOverwrites", 6, "abcde", {K(kbHome), K(kbIns), T("X")}, "Xbcde", 1},
        EditCase{"FullLineTakesATypedReplacementOfItsSelection", 6, "abcde", {T("X")}, "X", 1},
        EditCase{"ControlCharactersAreNotInserted", 20, "", {K(kbCtrlB), K(kbCtrlN), K(kbCtrlP), K(kbCtrlT), T("a")}, "a", 1},
        EditCase{"CtrlYClearsTheLine", 20, "hello", {K(kbHome), K(kbCtrlY)}, "", 0},
        EditCase{"WordRight", 20, "one two three", {K(kbHome), K(kbCtrlRight), K(kbCtrlRight)}, "one two three", 8},
        EditCase{"WordLeft", 20, "one two three", {K(kbEnd), K(kbCtrlLeft), K(kbCtrlLeft)}, "one two three", 4},
        EditCase{"ShiftLeftSelectsAndTypingReplaces", 20, "hello", {K(kbEnd), K(kbLeft, kbLeftShift), K(kbLeft, kbLeftShift), T("X")}, "helX", 4},
        EditCase{"Utf8IsOneCharacterForBackspace", 20, "", {T("a\xC3\xA9"), K(kbBack)}, "a", 1},
        EditCase{"Utf8IsOneCharacterForCursorAndDel", 20, "", {T("a\xC3\xA9" "b"), K(kbLeft), K(kbLeft), K(kbDel)}, "ab", 1},
        EditCase{"Utf8OverwritesOneCharacter", 20, "a\xC3\xA9" "b", {K(kbHome), K(kbRight), K(kbIns), T("x")}, "axb", 2},
        EditCase{"Utf8CountsItsBytesAgainstTheLimit", 4, "", {T("a\xC3\xA9"), T("\xC3\xA9")}, "a\xC3\xA9", 3},
        EditCase{"CombiningMarkGoesWithItsLetterForBackspace", 20, "", {T("ae\xCC\x81"), K(kbBack)}, "a", 1},
        EditCase{"CombiningMarkGoesWithItsLetterForCursor", 20, "", {T("e\xCC\x81" "b"), K(kbLeft), K(kbLeft)}, "e\xCC\x81" "b", 0}),
    [](const ::testing::TestParamInfo<EditCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(InputLineTest, KeysItDoesNotEditPassOn)
{
    build();
    line->select();
    driver.key(kbF5);
    driver.key(kbUp);
    driver.key(kbAltQ);
    driver.key(kbCtrlB);
    driver.type("a");
    check([&] {
        // The letter a is missing because the line took it, which also shows that the line had the
        // focus; the other keys come back in the order pressed.
        std::vector<ushort> expected = {kbF5, kbUp, kbAltQ, kbCtrlB};
        EXPECT_EQ(dialog->unhandledKeys, expected);
    });
    finish();
}

TEST_F(InputLineTest, InsSwitchesTheCursorShape)
{
    build();
    line->select();
    // The flag is off while typing inserts and on while it overwrites, so a new line starts
    // without it.
    EXPECT_FALSE(line->getState(sfCursorIns));
    driver.key(kbIns);
    check([&] { EXPECT_TRUE(line->getState(sfCursorIns)); });
    driver.key(kbIns);
    check([&] { EXPECT_FALSE(line->getState(sfCursorIns)); });
    finish();
}

TEST_F(InputLineTest, TabIntoTheLineSelectsAllAndTabOutClearsTheSelection)
{
    build(12, 20, "hello");
    // The button has the focus after the inserts; the line's selection is gone.
    EXPECT_EQ(line->selStart, line->selEnd);
    // Only two views take the focus, so Tab and Shift+Tab both lead from one to the other.
    driver.key(kbTab);
    check([&] {
        EXPECT_EQ(dialog->current, line);
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 5);
        EXPECT_EQ(line->curPos, 5);
    });
    driver.key(kbShiftTab);
    check([&] {
        EXPECT_EQ(dialog->current, button);
        EXPECT_EQ(line->selStart, line->selEnd);
        // Losing the focus also sends the cursor back to the start, so the beginning of the text
        // shows again.
        EXPECT_EQ(line->curPos, 0);
    });
    driver.key(kbShiftTab);
    // The line was entered backwards this time; a lone x as the result shows that this too
    // selected the whole text.
    driver.type("x");
    check([&] { EXPECT_STREQ(line->data, "x"); });
    finish();
}

// Drawing.

TEST_F(InputLineTest, FocusedLineShowsTextSelectionAndColours)
{
    build(12, 20, "hello");
    line->select();
    check([&] {
        // The first blank is the cell of the left mark, empty because nothing is hidden there; the
        // five letters take columns 1 to 5.
        EXPECT_EQ(textAt(line, 0, 0, 12), " hello      ");
        EXPECT_EQ(attrAt(line, 0, 0), grayDialog::inputNormal);
        for (int x = 1; x <= 5; x++)
            EXPECT_EQ(attrAt(line, x, 0), grayDialog::inputSelection) << x;
        EXPECT_EQ(attrAt(line, 6, 0), grayDialog::inputNormal);
    });
    // Home drops the selection, so the highlight must disappear from the letters while the line
    // keeps the focus.
    driver.key(kbHome);
    check([&] {
        for (int x = 0; x < 12; x++)
            EXPECT_EQ(attrAt(line, x, 0), grayDialog::inputNormal) << x;
    });
    finish();
}

TEST_F(InputLineTest, LongTextScrollsWithArrowMarksTowardsTheHiddenText)
{
    // 10 cells: 8 of text between the marks.
    build(10, 40, "abcdefghijklmnop");
    line->select();
    check([&] {
        // All selected, the cursor after the end: the last 8 characters show.
        EXPECT_EQ(line->firstPos, 8);
        EXPECT_EQ(charAt(line, 0, 0), glyph::leftArrow);
        EXPECT_EQ(attrAt(line, 0, 0), grayDialog::inputArrow);
        // The ninth cell read here is the place of the right mark, blank because the text ends at
        // the last text cell.
        EXPECT_EQ(textAt(line, 1, 0, 9), "ijklmnop ");
    });
    driver.key(kbHome);
    check([&] {
        EXPECT_EQ(textAt(line, 0, 0, 9), " abcdefgh");
        EXPECT_EQ(charAt(line, 9, 0), glyph::rightArrow);
        EXPECT_EQ(attrAt(line, 9, 0), grayDialog::inputArrow);
    });
    // Ten steps from the start put the cursor at 10, and with eight text cells the line has to
    // scroll to 10 - 8 = 2, no further. Text is then hidden on both sides.
    for (int i = 0; i < 10; i++)
        driver.key(kbRight);
    check([&] {
        // The cursor after the tenth character, in the last text cell.
        EXPECT_EQ(line->firstPos, 2);
        EXPECT_EQ(charAt(line, 0, 0), glyph::leftArrow);
        EXPECT_EQ(textAt(line, 1, 0, 8), "cdefghij");
        EXPECT_EQ(charAt(line, 9, 0), glyph::rightArrow);
    });
    finish();
}

// A selection from inside the field to the end of a long text is replaced by what is typed: the
// field scrolls back so that the typed character and the text before it show.
TEST_F(InputLineTest, TypingOverASelectionBeyondTheFieldShowsWhatWasTyped)
{
    build(10, 40, "abcdefghijklmnop");
    line->select();
    // The cursor stops at 3, and Shift+End selects from there to 16, which scrolls the start out
    // of view. Typing Q removes those 13 characters and leaves four, so an unchanged scroll
    // position would show an empty field.
    driver.key(kbHome).key(kbRight).key(kbRight).key(kbRight).key(kbEnd, kbShift).type("Q");
    check([&] {
        EXPECT_STREQ(line->data, "abcQ");
        EXPECT_EQ(line->firstPos, 0);
        EXPECT_EQ(textAt(line, 0, 0, 10), " abcQ     ");
        // The cursor is at offset 4 and the text starts in column 1, hence column 5.
        EXPECT_EQ(driver.cursorPos(), at(line, 5, 0));
    });
    finish();
}

// The focus moving out of a line and back selects and clears but never scrolls: the line shows
// what it showed before, the end of a long text set with setData (the cursor after it), or the
// start once Home took the cursor there; coming back with the start shown, the cursor after the
// end is out of sight until a key moves it.
struct FocusMoveCase {
    const char* name;
    bool homeBeforeLeaving;
    bool comeBack;     // Shift-Tab back into the line after Tab took the focus away
    const char* shown; // the 8 cells between the arrows
    bool leftArrow, rightArrow;
    bool cursorShows;
    const char* shownAfterLeft; // coming back: the 8 cells once Left moved the cursor
    int cursorCellAfterLeft;
};
void PrintTo(const FocusMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class InputLineFocusMoveTest : public InputLineTest,
                               public ::testing::WithParamInterface<FocusMoveCase> {};

TEST_P(InputLineFocusMoveTest, KeepsShowingWhereItWasScrolled)
{
    const FocusMoveCase& c = GetParam();
    build(10, 40, "abcdefghijklmnop");
    line->select();
    if (c.homeBeforeLeaving)
        driver.key(kbHome);
    driver.key(kbTab);
    if (c.comeBack)
        driver.key(kbShiftTab);
    check([&] {
        EXPECT_EQ(dialog->current, c.comeBack ? static_cast<TView*>(line) : button);
        EXPECT_EQ(textAt(line, 1, 0, 8), c.shown);
        EXPECT_EQ(charAt(line, 0, 0) == glyph::leftArrow, c.leftArrow);
        EXPECT_EQ(charAt(line, 9, 0) == glyph::rightArrow, c.rightArrow);
        EXPECT_EQ(bool(driver.cursorVisible()), c.cursorShows);
        if (c.comeBack) {
            EXPECT_EQ(line->selStart, 0);
            EXPECT_EQ(line->selEnd, 16);
        }
    });
    if (c.comeBack) {
        // The next key that moves the cursor brings it, and the text before it, into sight.
        driver.key(kbLeft);
        check([&] {
            EXPECT_TRUE(driver.cursorVisible());
            EXPECT_EQ(driver.cursorPos(), at(line, c.cursorCellAfterLeft, 0));
            EXPECT_EQ(textAt(line, 1, 0, 8), c.shownAfterLeft);
        });
    }
    finish();
}

const FocusMoveCase focusMoveCases[] = {
    {"LeavingShowsTheEndAsSetDataLeftIt", false, false, "ijklmnop", true, false, false, "", 0},
    {"LeavingAfterHomeShowsTheStart", true, false, "abcdefgh", false, true, false, "", 0},
    {"BackAtTheEndShowsTheCursor", false, true, "ijklmnop", true, false, true, "ijklmnop", 8},
    {"BackAtTheStartHidesTheCursorAfterTheEnd", true, true, "abcdefgh", false, true, false,
     "hijklmno", 9},
};

INSTANTIATE_TEST_SUITE_P(Focus, InputLineFocusMoveTest, ::testing::ValuesIn(focusMoveCases),
                         [](const ::testing::TestParamInfo<FocusMoveCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Built with its text and never focused: the insert of the button after it took the selection
// from it before anything scrolled it, so it shows the end of the text, as setData left it.
TEST_F(InputLineTest, LineNeverFocusedShowsTheEndOfItsText)
{
    build(10, 40, "abcdefghijklmnop");
    check([&] {
        EXPECT_EQ(charAt(line, 0, 0), glyph::leftArrow);
        EXPECT_EQ(textAt(line, 1, 0, 8), "ijklmnop");
    });
    finish();
}

TEST_F(InputLineTest, Utf8CharactersShowAsTheirCharacters)
{
    build(12, 20, "");
    line->select();
    driver.type("\xC3\xA9t\xC3\xA9");
    check([&] {
        EXPECT_EQ(textAt(line, 1, 0, 3), "\xC3\xA9t\xC3\xA9");
        // Three characters of five bytes in all take three columns, so the cursor stands in column
        // 1 + 3 = 4; counting bytes would put it in column 6.
        EXPECT_EQ(driver.cursorPos(), at(line, 4, 0));
    });
    finish();
}

TEST_F(InputLineTest, CombiningMarkIsDrawnOverItsLetter)
{
    build(12, 20, "");
    line->select();
    driver.type("e\xCC\x81t");
    check([&] {
        // The mark takes no column of its own: letter with mark, t and a blank fill the three
        // cells read, and the cursor stands in column 3 although four bytes were typed.
        EXPECT_EQ(textAt(line, 1, 0, 3), "e\xCC\x81t ");
        EXPECT_EQ(driver.cursorPos(), at(line, 3, 0));
    });
    finish();
}

TEST_F(InputLineTest, HardwareCursorFollowsTheFocusedLineOnly)
{
    build(12, 20, "hello");
    line->select();
    driver.key(kbHome);
    driver.key(kbRight);
    check([&] {
        EXPECT_TRUE(driver.cursorVisible());
        // One step from the start is offset 1, which is drawn in column 2.
        EXPECT_EQ(driver.cursorPos(), at(line, 2, 0));
    });
    driver.key(kbTab);
    // The focus is on the button now, which shows no cursor.
    check([&] { EXPECT_FALSE(driver.cursorVisible()); });
    finish();
}

// The mouse.

TEST_F(InputLineTest, ClickPlacesTheCursorWithNothingSelected)
{
    // setData scrolled the 10 text cells to show the cursor after the end: "ello world", so the
    // cell clicked, the fourth of the text, shows the 'o'.
    build(12, 20, "hello world");
    driver.click(at(line, 4, 0));
    check([&] {
        EXPECT_EQ(dialog->current, line);
        EXPECT_EQ(line->curPos, 4);
        EXPECT_EQ(line->selStart, line->selEnd);
    });
    driver.type("_");
    check([&] { EXPECT_STREQ(line->data, "hell_o world"); });
    finish();
}

TEST_F(InputLineTest, ClickBeyondTheTextPlacesTheCursorAtItsEnd)
{
    build(12, 20, "hi");
    driver.click(at(line, 8, 0));
    // Column 8 would mean offset 7; it is held to the text's length of 2.
    check([&] { EXPECT_EQ(line->curPos, 2); });
    finish();
}

TEST_F(InputLineTest, DragSelects)
{
    build(16, 20, "hello world");
    // Everything is selected at first, so the press has to drop that selection before the drag can
    // start a new one.
    line->select();
    driver.mouseDown(at(line, 2, 0));
    driver.mouseMove(at(line, 6, 0));
    driver.mouseUp(at(line, 6, 0));
    check([&] {
        // Columns 2 and 6 stand for offsets 1 and 5, so the drag covers \"ello\" and the X typed
        // next replaces just that.
        EXPECT_EQ(line->selStart, 1);
        EXPECT_EQ(line->selEnd, 5);
        EXPECT_EQ(line->curPos, 5);
    });
    driver.type("X");
    check([&] { EXPECT_STREQ(line->data, "hX world"); });
    finish();
}

TEST_F(InputLineTest, DoubleClickSelectsAll)
{
    build(12, 20, "hello");
    line->select();
    // Home clears the selection that came with the focus, so a full selection afterwards can only
    // be the work of the double click.
    driver.key(kbHome);
    driver.doubleClick(at(line, 2, 0));
    check([&] {
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 5);
    });
    finish();
}

TEST_F(InputLineTest, PressOnTheArrowMarkScrollsWhileHeld)
{
    build(10, 40, "abcdefghijklmnop");
    line->select();
    driver.key(kbHome);
    driver.mouseDown(at(line, 9, 0));
    // An auto event stands for the button still being held. The press scrolls by one and each of
    // the two auto events by one more, which gives 3.
    driver.mouseAuto(at(line, 9, 0));
    driver.mouseAuto(at(line, 9, 0));
    driver.mouseUp(at(line, 9, 0));
    check([&] { EXPECT_EQ(line->firstPos, 3); });
    // Now that the text is scrolled, column 0 carries the left mark; a press without auto events
    // goes back a single step, from 3 to 2.
    driver.mouseDown(at(line, 0, 0));
    driver.mouseUp(at(line, 0, 0));
    check([&] { EXPECT_EQ(line->firstPos, 2); });
    finish();
}

} // namespace
