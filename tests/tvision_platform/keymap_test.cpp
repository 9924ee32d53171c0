/*
 * Checks the functions that turn text, key codes and characters into DOS-style key codes and key
 * events. For ordinary ASCII characters a key code holds the scan code in its high byte and the
 * character in its low byte: a is 0x1E61, scan code 0x1E and character 0x61. The tables send their
 * bytes through eventForText and compare code, modifier state and text; other tests run through
 * all 256 single bytes and through the alphabet in both cases.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string>

#include "platform/tkeymap.h"

namespace {

// The input is a zero-terminated string, so a NUL byte cannot be a case here and has a test of its
// own.
struct TextCase {
    const char* input;
    ushort keyCode;
    ushort controlKeyState;
    const char* text;
};
// Named by the bytes of its input, most of which do not print.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "bytes" << std::hex << std::uppercase << std::setfill('0');
    // The cast to unsigned char comes first because, where char is signed, 0xC3 would become a
    // negative int and print as ffffffc3.
    for (const char* p = c.input; *p; ++p)
        *os << ' ' << std::setw(2) << int(static_cast<unsigned char>(*p));
}

std::string textOf(const KeyDownEvent& event)
{
    // The length decides what counts; bytes of the text field beyond it are not looked at.
    return std::string(event.text, event.textLength);
}

KeyDownEvent eventForText(const std::string& input)
{
    KeyDownEvent event;
    event.textLength = 99; // must be overwritten
    keyEventForText(TStringView(input), event);
    return event;
}

class KeyEventForTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(KeyEventForTextTest, GivesDosKeyCodeStateAndText)
{
    const TextCase& c = GetParam();
    KeyDownEvent event = eventForText(c.input);
    EXPECT_EQ(event.keyCode, c.keyCode) << "input " << c.input;
    EXPECT_EQ(event.controlKeyState, c.controlKeyState);
    EXPECT_EQ(textOf(event), c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PrintableAscii, KeyEventForTextTest, ::testing::Values(
    TextCase{"q", 0x1071, 0, "q"}, TextCase{"p", 0x1970, 0, "p"},
    TextCase{"a", 0x1E61, 0, "a"}, TextCase{"l", 0x266C, 0, "l"},
    TextCase{"z", 0x2C7A, 0, "z"}, TextCase{"m", 0x326D, 0, "m"},
    TextCase{"x", 0x2D78, 0, "x"}, TextCase{"e", 0x1265, 0, "e"},
    TextCase{"1", 0x0231, 0, "1"}, TextCase{"9", 0x0A39, 0, "9"}, TextCase{"0", 0x0B30, 0, "0"},
    TextCase{" ", 0x3920, 0, " "}, TextCase{"-", 0x0C2D, 0, "-"}, TextCase{"/", 0x352F, 0, "/"},
    TextCase{"X", 0x2D58, kbShift, "X"}, TextCase{"A", 0x1E41, kbShift, "A"},
    TextCase{"!", 0x0221, kbShift, "!"}, TextCase{"|", 0x2B7C, kbShift, "|"},
    TextCase{"~", 0x297E, kbShift, "~"}, TextCase{"?", 0x353F, kbShift, "?"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ControlBytes, KeyEventForTextTest, ::testing::Values(
    TextCase{"\r", kbEnter, 0, ""}, TextCase{"\t", kbTab, 0, ""},
    TextCase{"\x7f", kbBack, 0, ""}, TextCase{"\x08", kbBack, 0, ""},
    TextCase{"\x1b", kbEsc, 0, ""},
    TextCase{"\x01", kbCtrlA, kbLeftCtrl, ""}, TextCase{"\x05", kbCtrlE, kbLeftCtrl, ""},
    TextCase{"\x0a", kbCtrlJ, kbLeftCtrl, ""}, TextCase{"\x1a", kbCtrlZ, kbLeftCtrl, ""}));
// clang-format on

TEST(KeyEventForText, NulByteIsCtrlAtNotKeyCodeZero)
{
    // Built by count and character, since a string made from the literal "\0" would be empty and
    // test the no-key case instead.
    KeyDownEvent event = eventForText(std::string(1, '\0'));
    // Scan code 3 with character 0: the high byte keeps the code apart from kbNoKey, although the
    // character is zero.
    EXPECT_EQ(event.keyCode, 0x0300);
    EXPECT_EQ(event.controlKeyState, kbLeftCtrl);
    EXPECT_EQ(event.textLength, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Utf8AndOtherBytes, KeyEventForTextTest, ::testing::Values(
    TextCase{"\xc3\xa9", 0x00C3, 0, "\xc3\xa9"},                 // é
    TextCase{"\xe2\x82\xac", 0x00E2, 0, "\xe2\x82\xac"},         // €
    TextCase{"\xf0\x9f\x98\x80", 0x00F0, 0, "\xf0\x9f\x98\x80"}, // a four-byte sequence
    TextCase{"\xc3\xa9z", 0x00C3, 0, "\xc3\xa9"},                // only the first character
    TextCase{"\xe9", 0x00E9, 0, "\xe9"},                         // a lone Latin-1 byte
    TextCase{"\xc3", 0x00C3, 0, "\xc3"},                         // a cut sequence
    TextCase{"\xc0\xaf", 0x00C0, 0, "\xc0"},                     // overlong: not one character
    TextCase{"\xed\xa0\x80", 0x00ED, 0, "\xed"}));               // a surrogate: not one either
// clang-format on

TEST(KeyEventForText, NoByteGivesKeyCodeZero)
{
    // Key code 0 has a meaning of its own to the status line; no typed byte may produce it.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        KeyDownEvent event = eventForText(std::string(1, char(byte)));
        EXPECT_NE(event.keyCode, kbNoKey) << "byte " << byte;
        // Bytes from 0x80 up count as printable: alone they form no UTF-8 character, yet the byte
        // is kept as the text. Control bytes and DEL carry none.
        bool printable = byte >= 0x20 && byte != 0x7F;
        EXPECT_EQ(event.textLength, printable ? 1 : 0) << "byte " << byte;
    }
}

TEST(KeyEventForText, EmptyTextIsNoKey)
{
    KeyDownEvent event = eventForText("");
    EXPECT_EQ(event.keyCode, kbNoKey);
    // The helper preset the length to 99, so a 0 here shows that the function fills in the event
    // even for empty input.
    EXPECT_EQ(event.textLength, 0);
}

TEST(AltKeyCode, MatchesTheFrameworkConstants)
{
    // clang-format off
    const struct { char c; ushort code; } cases[] = {
        {'a', kbAltA}, {'A', kbAltA}, {'e', kbAltE}, {'E', kbAltE}, {'x', kbAltX}, {'h', kbAltH},
        {'l', kbAltL}, {'s', kbAltS}, {'q', kbAltQ}, {'p', kbAltP}, {'z', kbAltZ}, {'m', kbAltM},
        {'1', kbAlt1}, {'5', kbAlt5}, {'9', kbAlt9}, {'0', kbAlt0},
        {'-', kbAltMinus}, {'=', kbAltEqual}, {' ', kbAltSpace}, {';', 0x2700},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(altKeyCode(c.c), c.code) << "char " << c.c;
    // A control character and a byte outside ASCII have no Alt combination; 0 says so.
    EXPECT_EQ(altKeyCode('\x01'), 0);
    EXPECT_EQ(altKeyCode('\xe9'), 0);
}

TEST(CtrlKeyCode, CoversTheAlphabetInBothCases)
{
    const ushort codes[] = {kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG,
                            kbCtrlH, kbCtrlI, kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlM, kbCtrlN,
                            kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR, kbCtrlS, kbCtrlT, kbCtrlU,
                            kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ};
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(ctrlKeyCode(char('a' + i)), codes[i]);
        EXPECT_EQ(ctrlKeyCode(char('A' + i)), codes[i]);
    }
    EXPECT_EQ(ctrlKeyCode('1'), 0);
    // On a terminal Ctrl-[ sends the same byte as Esc, but this function knows the letters and
    // gives 0 for the bracket.
    EXPECT_EQ(ctrlKeyCode('['), 0);
}

TEST(KeyEventForKey, TextOnlyForKeysThatTypeACharacter)
{
    // clang-format off
    const struct { ushort code; const char* text; } cases[] = {
        {kbGrayPlus, "+"}, {kbGrayMinus, "-"}, {0x1E61, "a"}, {0x00E9, "\xe9"},
        {kbEnter, ""}, {kbTab, ""}, {kbEsc, ""}, {kbBack, ""}, {kbCtrlBack, ""}, {kbCtrlA, ""},
        {kbAltX, ""}, {kbF10, ""}, {kbUp, ""}, {kbDel, ""}, {kbNoKey, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        KeyDownEvent event;
        // Shift is passed with each code to show that the state is copied as given and does not
        // alter the text: 0x1E61 still types a small a. The text comes from the low byte, so
        // 0x00E9 gives the single byte E9, not its UTF-8 form.
        keyEventForKey(c.code, kbShift, event);
        EXPECT_EQ(event.keyCode, c.code);
        EXPECT_EQ(event.controlKeyState, kbShift);
        EXPECT_EQ(textOf(event), c.text) << "key " << std::hex << c.code;
    }
}

} // namespace
