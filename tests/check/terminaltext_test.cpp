/*
 * Checks two functions on text that may hold any bytes. terminalSafe is given each text twice, for
 * a UTF-8 locale and for another, and has to write control characters and malformed bytes as \xNN;
 * isUtf8 is held against a table of byte sequences on both sides of the limits of the encoding.
 * The cases share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "check/terminaltext.h"
#include "check/utf8.h"
#include "support/casename.h"

namespace {

using namespace std::string_literals;

struct SafeCase {
    const char* label;
    // May hold NUL bytes. In these tables a literal is split after a hex escape when a hex digit
    // follows, as in "\x9b" "2J", because the escape would otherwise swallow the digit.
    std::string text;
    std::string inUtf8;  // as shown in a UTF-8 locale
    // Without UTF-8 each byte above 0x7F is escaped, so the two bytes of an e with an acute accent
    // come out as the eight characters \xC3\xA9.
    std::string inOther; // as shown in any other locale
};

void PrintTo(const SafeCase& c, std::ostream* out)
{
    *out << c.label;
}

class TerminalSafe : public ::testing::TestWithParam<SafeCase> {};

// Being well-formed is not enough to pass: \xC2\x9B is valid UTF-8 for a C1 control and is escaped
// in both locales, while \xC2\xA0, the first character after that range, goes out raw in UTF-8. A
// backslash in the text is left alone, so the output is for reading and cannot be turned back into
// the original bytes.
TEST_P(TerminalSafe, NoByteThatActsOnATerminalGoesOutRaw)
{
    const SafeCase& c = GetParam();
    EXPECT_EQ(terminalSafe(c.text, true), c.inUtf8);
    EXPECT_EQ(terminalSafe(c.text, false), c.inOther);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalSafe,
    ::testing::Values(
        SafeCase {"printable ASCII and backslashes", "C:\\GAMES\\DOOM.EXE ~!", "C:\\GAMES\\DOOM.EXE ~!",
                  "C:\\GAMES\\DOOM.EXE ~!"},
        SafeCase {"an escape sequence", "a\x1b[2Jb", "a\\x1B[2Jb", "a\\x1B[2Jb"},
        SafeCase {"every C0 control, tab and delete", "\x01\t\n\r\x1f\x7f"s + '\0',
                  "\\x01\\x09\\x0A\\x0D\\x1F\\x7F\\x00", "\\x01\\x09\\x0A\\x0D\\x1F\\x7F\\x00"},
        SafeCase {"a window title set with OSC", "\x1b]0;owned\x07", "\\x1B]0;owned\\x07",
                  "\\x1B]0;owned\\x07"},
        SafeCase {"UTF-8 characters", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",
                  "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",
                  "Caf\\xC3\\xA9 \\xE2\\x82\\xAC \\xF0\\x9F\\x8E\\xAE"},
        SafeCase {"C1 controls, raw and as UTF-8", "\x9b" "2J\xC2\x9B" "2J\xC2\x85",
                  "\\x9B" "2J\\xC2\\x9B" "2J\\xC2\\x85", "\\x9B" "2J\\xC2\\x9B" "2J\\xC2\\x85"},
        SafeCase {"bytes that are not UTF-8", "\xE9t\xC3 \xC0\xAF \xED\xA0\x80",
                  "\\xE9t\\xC3 \\xC0\\xAF \\xED\\xA0\\x80", "\\xE9t\\xC3 \\xC0\\xAF \\xED\\xA0\\x80"},
        SafeCase {"the first character above C1", "\xC2\xA0", "\xC2\xA0", "\\xC2\\xA0"}),
    [](const ::testing::TestParamInfo<SafeCase>& testInfo) {
        return caseName(testInfo.param.label);
    });
// clang-format on

struct Utf8Case {
    std::string text;
    bool wellFormed;
};

TEST(Utf8, TellsWellFormedTextFromTheRest)
{
    // Many entries come in pairs around a limit: U+0800 is the smallest character that needs three
    // bytes, \xE0\xA0\x80, and one less in the same form, \xE0\x9F\xBF, is overlong.
    const Utf8Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC2\x80", true},                 // the smallest two-byte character
        {"\xDF\xBF\xE0\xA0\x80", true},     // the largest two-byte, the smallest three-byte
        {"\xED\x9F\xBF\xEE\x80\x80", true}, // around the surrogates
        {"\xF4\x8F\xBF\xBF", true},         // U+10FFFF
        {"\xEF\xBB\xBF", true},             // a byte-order mark is a character
        {"\x80", false},                    // a continuation byte alone
        {"\xC3", false},                    // cut short
        {"\xE2\x82", false},
        {"\xC1\xBF", false}, // overlong forms
        {"\xE0\x9F\xBF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false}, // five bytes
        {"\xFE", false},
        {"a\xC3(b", false}, // a lead byte before no continuation
    };
    // EXPECT lets the loop go on after a failure, and PrintToString shows the bytes as escapes, so
    // that each wrong entry can be recognised.
    for (const Utf8Case& c : cases)
        EXPECT_EQ(isUtf8(c.text), c.wellFormed) << ::testing::PrintToString(c.text);
}

} // namespace
