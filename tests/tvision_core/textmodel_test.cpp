/*
 * Checks how text bytes become screen cells, and that the measuring functions agree with what is
 * drawn. A valid UTF-8 sequence is one character, while bytes that form none appear one by one as
 * code page 437 glyphs. A wide character fills two cells, marked 1 and 2 in their wide field. The
 * later tests cover the draw buffer's partial writes and limits, the key code helpers and newStr.
 * They need no application: a test works on its own local buffer or on plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tvision/tv.h>

namespace {

// The code points of the cells a text fills, a wide character's trailing half as 0.
std::vector<uint32_t> cellsOf(const std::string& bytes)
{
    TDrawBuffer b;
    // moveStr returns the number of cells filled, not bytes read, so the loop below stops at the
    // end of the text.
    ushort n = b.moveStr(0, TStringView(bytes.data(), bytes.size()), 0x07);
    std::vector<uint32_t> out;
    for (ushort i = 0; i < n; ++i)
        out.push_back(b.data[i].wide == 2 ? 0 : b.data[i].ch);
    return out;
}

// One text and the cells it must give. For example, E4 B8 AD is one wide character and gives
// 0x4E2D and 0, while E4 B8 without its last byte gives two separate glyphs, 0x03A3 and 0x2555.
struct BytesCase {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> cells;
};
// GoogleTest finds this overload by its name and shows the case's name in failure messages.
void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextModelTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(TextModelTest, BytesBecomeCellsAndMeasureAsDrawn)
{
    const BytesCase& c = GetParam();
    std::vector<uint32_t> cells = cellsOf(c.bytes);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(strwidth(TStringView(c.bytes.data(), c.bytes.size())), int(cells.size()));
    // cstrlen leaves out tildes, but no case contains one, so it must give the same count as
    // strwidth.
    EXPECT_EQ(cstrlen(TStringView(c.bytes.data(), c.bytes.size())), int(cells.size()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Text, TextModelTest,
    ::testing::Values(
        BytesCase{"Ascii", "Ab 1!", {'A', 'b', ' ', '1', '!'}},
        BytesCase{"ControlGlyphs", "\x01\x0A\x10\x1F\x7F", {0x263A, 0x25D9, 0x25BA, 0x25BC, 0x2302}},
        BytesCase{"Shades", "\xB0\xB1\xB2\xDB", {0x2591, 0x2592, 0x2593, 0x2588}},
        BytesCase{"BoxDrawing", "\xB3\xBA\xC4\xCD", {0x2502, 0x2551, 0x2500, 0x2550}},
        BytesCase{"CornerBeforeLine", "\xDA\xC4", {0x250C, 0x2500}},
        BytesCase{"ArrowsAndMarks", "\x18\x19\x1A\x1B\xFE\xFA", {0x2191, 0x2193, 0x2192, 0x2190, 0x25A0, 0x00B7}},
        BytesCase{"LoneLeadByte", "\xC3", {0x251C}},
        BytesCase{"TruncatedSequence", "\xE4\xB8", {0x03A3, 0x2555}},
        BytesCase{"ValidTwoBytes", "\xC3\xA9", {0x00E9}},
        BytesCase{"ValidPairOfGlyphBytesIsOneCharacter", "\xC4\xBF", {0x013F}},
        BytesCase{"Overlong", "\xC0\x80", {0x2514, 0x00C7}},
        BytesCase{"Surrogate", "\xED\xA0\x80", {0x03C6, 0x00E1, 0x00C7}},
        BytesCase{"BeyondUnicode", "\xF4\x90\x80\x80", {0x2320, 0x00C9, 0x00C7, 0x00C7}},
        BytesCase{"WideIdeograph", "a\xE4\xB8\xAD" "b", {'a', 0x4E2D, 0, 'b'}},
        BytesCase{"WideEmoji", "\xF0\x9F\x98\x80", {0x1F600, 0}},
        BytesCase{"CombiningMarkTakesNoCell", "e\xCC\x81", {'e'}},
        BytesCase{"ZeroWidthSpaceReplaced", "\xE2\x80\x8B", {0xFFFD}},
        BytesCase{"C1ControlReplaced", "\xC2\x85", {0xFFFD}},
        BytesCase{"Mixed", "\xB3 \xE2\x94\x82", {0x2502, ' ', 0x2502}}),
    [](const ::testing::TestParamInfo<BytesCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(TextModel, AByteZeroInABufferShowsBlank)
{
    TDrawBuffer b;
    // The array has no terminator, so the count of 3 given to moveBuf is what ends the text; the
    // zero in the middle does not.
    const char bytes[] = {'x', '\0', 'y'};
    b.moveBuf(0, bytes, 0x1E, 3);
    EXPECT_EQ(b.data[0].ch, uint32_t('x'));
    EXPECT_EQ(b.data[1].ch, uint32_t(' '));
    EXPECT_EQ(b.data[2].ch, uint32_t('y'));
    EXPECT_EQ(b.data[1].attr, 0x1E);
}

// strwidth counts plain ASCII in blocks of eight: wide and multi-byte characters on either side
// of a block's edge, controls and a cut sequence must still count as the screen draws them.
TEST(TextModel, StrwidthMatchesTheCellsDrawnAcrossAsciiBlocks)
{
    const std::string wide = "\xE4\xB8\xAD", accented = "\xC3\xA9";
    // The first text puts a wide character right after a full block of eight and a two-byte one
    // after seven more letters: 8 + 2 + 7 + 1 + 8 = 26 cells. The last text needs its explicit
    // length, or the string would end at the first zero.
    const std::string texts[] = {
        "abcdefgh" + wide + "abcdefg" + accented + "abcdefgh",
        "abcdefg" + wide + "\x01\x1b\x7f\t~~~~~~~~~" + accented,
        std::string(17, 'x') + "\xE4\xB8" + std::string(8, 'y'),
        std::string("\0\0\0\0\0\0\0\0\xFF", 9),
    };
    // The expected width comes from drawing the text, so a change that affects drawing and
    // measuring alike passes here; the cases above fix the actual cells.
    for (const std::string& text : texts)
        EXPECT_EQ(strwidth(TStringView(text.data(), text.size())), int(cellsOf(text).size()))
            << text;
}

TEST(TextModel, CstrlenSkipsTildesOnly)
{
    EXPECT_EQ(cstrlen("~E~xit"), 4);
    EXPECT_EQ(cstrlen("~~"), 0);
    // strwidth treats tildes as ordinary characters, so the same text is two cells wider.
    EXPECT_EQ(strwidth("~E~xit"), 6);
    EXPECT_EQ(cstrlen("~\xE4\xB8\xAD~"), 2);
    EXPECT_EQ(cstrlen(TStringView()), 0);
}

TEST(TextModel, TextWalksByCharacters)
{
    // Seven bytes: 'a' at 0, a wide character at 1 to 3, a single glyph byte at 4 and a two-byte
    // character at 5 and 6.
    std::string s = "a\xE4\xB8\xAD\xB3\xC3\xA9";
    TStringView t(s.data(), s.size());
    // next gives the length in bytes of the character at the start of the view, and 0 when nothing
    // is left.
    EXPECT_EQ(TText::next(t), 1u);
    EXPECT_EQ(TText::next(t.substr(1)), 3u);
    EXPECT_EQ(TText::next(t.substr(4)), 1u);
    EXPECT_EQ(TText::next(t.substr(5)), 2u);
    EXPECT_EQ(TText::next(TStringView()), 0u);

    // prev gives the length in bytes of the character that ends just before the index: from 7 it
    // goes back 2 bytes, from 5 one, from 4 three.
    EXPECT_EQ(TText::prev(t, 7), 2u);
    EXPECT_EQ(TText::prev(t, 5), 1u);
    EXPECT_EQ(TText::prev(t, 4), 3u);
    EXPECT_EQ(TText::prev(t, 1), 1u);
    EXPECT_EQ(TText::prev(t, 0), 0u);
    // Inside a sequence, the byte before stands alone.
    EXPECT_EQ(TText::prev(t, 3), 1u);

    // width counts the cells of the first character only: three bytes here, but two cells.
    EXPECT_EQ(TText::width(t.substr(1)), 2);
    EXPECT_EQ(TText::width(t.substr(4)), 1);
    EXPECT_EQ(TText::width(TStringView()), 0);
}

// Draw buffer operations.

TEST(DrawBuffer, MoveStrKeepsAttributesWhenAttrIsZeroAndReturnsCells)
{
    TDrawBuffer b;
    b.moveChar(0, 'x', 0x1F, 10);
    // The text covers cells 2 to 4: one for 'a' and two for the wide character. Attribute 0 leaves
    // the colours from moveChar in place.
    EXPECT_EQ(b.moveStr(2, "a\xE4\xB8\xAD", 0), 3);
    EXPECT_EQ(b.data[1].ch, uint32_t('x'));
    EXPECT_EQ(b.data[2].ch, uint32_t('a'));
    EXPECT_EQ(b.data[3].wide, 1);
    EXPECT_EQ(b.data[4].wide, 2);
    EXPECT_EQ(b.data[5].ch, uint32_t('x'));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(b.data[i].attr, 0x1F) << i;
}

// begin is the number of cells to skip in the text and width the most cells to write, both counted
// in cells rather than bytes. If either edge falls inside a wide character, the half that remains
// becomes a blank, so with begin 1 the ideograph before "b" gives ' ' and 'b'.
struct WindowCase {
    const char* name;
    std::string text;
    ushort width, begin;
    std::vector<uint32_t> cells;
};
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveStrWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MoveStrWindowTest, ShowsOnlyTheCellsAskedFor)
{
    const WindowCase& c = GetParam();
    TDrawBuffer b;
    // The dots show where writing stopped: the first cell after the returned count must still hold
    // one.
    b.moveChar(0, '.', 0x07, 20);
    ushort n = b.moveStr(1, TStringView(c.text.data(), c.text.size()), 0x07, c.width, c.begin);
    std::vector<uint32_t> cells;
    for (ushort i = 0; i < n; ++i)
        cells.push_back(b.data[1 + i].wide == 2 ? 0 : b.data[1 + i].ch);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(b.data[1 + n].ch, uint32_t('.'));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Windows, MoveStrWindowTest,
    ::testing::Values(
        WindowCase{"Cut", "abcdef", 3, 0, {'a', 'b', 'c'}},
        WindowCase{"Skipped", "abcdef", 10, 2, {'c', 'd', 'e', 'f'}},
        WindowCase{"SkippedAndCut", "abcdef", 2, 1, {'b', 'c'}},
        WindowCase{"WideCutAtTheEndBecomesBlank", "a\xE4\xB8\xAD", 2, 0, {'a', ' '}},
        WindowCase{"WideCutAtTheStartBecomesBlank", "\xE4\xB8\xAD" "b", 5, 1, {' ', 'b'}},
        WindowCase{"BeginBeyondText", "ab", 5, 4, {}}),
    [](const ::testing::TestParamInfo<WindowCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(DrawBuffer, MoveCStrSwitchesAttributesAtTildes)
{
    TDrawBuffer b;
    // The low byte 0x70 colours the text outside the tildes and the high byte 0x74 the text
    // between them. The tildes take no cells, so six bytes give four.
    ushort n = b.moveCStr(0, "E~x~it", TAttrPair(0x7470));
    ASSERT_EQ(n, 4);
    const TColorAttr expected[] = {0x70, 0x74, 0x70, 0x70};
    const char chars[] = "Exit";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.data[i].ch, uint32_t(chars[i])) << i;
        EXPECT_EQ(b.data[i].attr, expected[i]) << i;
    }
}

TEST(DrawBuffer, MoveCharWithZeroKeepsTheOtherPart)
{
    TDrawBuffer b;
    b.moveChar(0, 'a', 0x11, 4);
    // Character 0 changes only the colour and attribute 0 only the character. Cells 1 and 2 get
    // 0x22 here, then cells 2 and 3 get the line glyph, so cell 2 has both changes and cell 3
    // keeps 0x11.
    b.moveChar(1, 0, 0x22, 2);
    b.moveChar(2, '\xB3', 0, 2);
    EXPECT_EQ(b.data[1].ch, uint32_t('a'));
    EXPECT_EQ(b.data[1].attr, 0x22);
    EXPECT_EQ(b.data[2].ch, 0x2502u);
    EXPECT_EQ(b.data[2].attr, 0x22);
    EXPECT_EQ(b.data[3].ch, 0x2502u);
    EXPECT_EQ(b.data[3].attr, 0x11);
}

TEST(DrawBuffer, PutCharAndPutAttributeChangeOneCell)
{
    TDrawBuffer b;
    b.moveChar(0, ' ', 0x07, 3);
    // The value is converted like a text byte, so 0xB1 is stored as the shade 0x2592, and the
    // cell's colour stays.
    b.putChar(1, 0xB1);
    b.putAttribute(2, 0x4F);
    EXPECT_EQ(b.data[1].ch, 0x2592u);
    EXPECT_EQ(b.data[1].attr, 0x07);
    EXPECT_EQ(b.data[2].attr, 0x4F);
    EXPECT_EQ(b.data[2].ch, uint32_t(' '));
}

TEST(DrawBuffer, NothingIsWrittenPastTheEnd)
{
    TDrawBuffer b;
    // Only the last two of these ten cells exist; the rest are dropped.
    b.moveChar(maxViewWidth - 2, 'z', 0x07, 10);
    // The result counts the cells really written, so a caller can see that the text was cut.
    EXPECT_EQ(b.moveStr(maxViewWidth - 1, "abc", 0x07), 1);
    EXPECT_EQ(b.moveStr(maxViewWidth, "abc", 0x07), 0);
    EXPECT_EQ(b.data[maxViewWidth - 1].ch, uint32_t('a'));
    // A wide character that does not fit in the last cell leaves a blank.
    EXPECT_EQ(b.moveStr(maxViewWidth - 1, "\xE4\xB8\xAD", 0x07), 1);
    EXPECT_EQ(b.data[maxViewWidth - 1].ch, uint32_t(' '));
}

// Key helpers and strings.

TEST(KeyHelpers, AltCodesOfLettersAndDigits)
{
    EXPECT_EQ(getAltCode('x'), kbAltX);
    EXPECT_EQ(getAltCode('X'), kbAltX);
    EXPECT_EQ(getAltCode('e'), kbAltE);
    EXPECT_EQ(getAltCode('q'), kbAltQ);
    EXPECT_EQ(getAltCode('m'), kbAltM);
    EXPECT_EQ(getAltCode('1'), kbAlt1);
    EXPECT_EQ(getAltCode('9'), kbAlt9);
    EXPECT_EQ(getAltCode('0'), kbAlt0);
    // 0 means that the character has no Alt code.
    EXPECT_EQ(getAltCode('!'), 0);
    EXPECT_EQ(getAltCode('\0'), 0);
    // Where char is signed this byte is negative, which a lookup by character has to allow for.
    EXPECT_EQ(getAltCode('\xB3'), 0);
    // getAltChar returns capitals, so only they survive the way there and back unchanged.
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(getAltChar(getAltCode(c)), c);
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(getAltChar(getAltCode(c)), c);
    EXPECT_EQ(getAltChar(kbF10), 0);
    EXPECT_EQ(getAltChar(0x2D78), 0); // 'x' typed: not an Alt code
}

TEST(KeyHelpers, CtrlToArrowMapsTheWordStarKeys)
{
    EXPECT_EQ(ctrlToArrow(kbCtrlS), kbLeft);
    EXPECT_EQ(ctrlToArrow(kbCtrlD), kbRight);
    EXPECT_EQ(ctrlToArrow(kbCtrlE), kbUp);
    EXPECT_EQ(ctrlToArrow(kbCtrlX), kbDown);
    EXPECT_EQ(ctrlToArrow(kbCtrlA), kbHome);
    EXPECT_EQ(ctrlToArrow(kbCtrlF), kbEnd);
    EXPECT_EQ(ctrlToArrow(kbCtrlG), kbDel);
    EXPECT_EQ(ctrlToArrow(kbCtrlV), kbIns);
    EXPECT_EQ(ctrlToArrow(kbCtrlR), kbPgUp);
    EXPECT_EQ(ctrlToArrow(kbCtrlC), kbPgDn);
    EXPECT_EQ(ctrlToArrow(kbCtrlH), kbBack);
    // Without the scan code too, as some terminals report it.
    EXPECT_EQ(ctrlToArrow(0x0013), kbLeft);
    // Codes without an arrow meaning come back unchanged, so a caller can pass any key through.
    EXPECT_EQ(ctrlToArrow(kbF10), kbF10);
    EXPECT_EQ(ctrlToArrow(kbEnter), kbEnter);
    // The low byte is the letter 'a', 0x61, and not the control character 1, so a typed letter
    // does not turn into kbHome.
    EXPECT_EQ(ctrlToArrow(0x1E61), 0x1E61);
}

TEST(Strings, NewStrCopiesAndKeepsNull)
{
    // A null view gives null, whereas an empty string gives an allocated, empty copy.
    EXPECT_EQ(newStr(TStringView()), nullptr);
    char* empty = newStr("");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    // The caller owns the copy and must free it with delete[].
    delete[] empty;
    // The view covers three of the six letters and has no terminator of its own, so newStr has to
    // go by its length and add one.
    char* copy = newStr(TStringView("abcdef", 3));
    EXPECT_STREQ(copy, "abc");
    delete[] copy;
}

} // namespace
