#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "platform/tterminalcaps.h"
#include "platform/tterminalreset.h"
#include "tvision_platform/terminaltype.h"

namespace {

struct ResetCase {
    const char* term;
    std::vector<std::string> holds; // in this order
    std::vector<std::string> neverHolds;
};
void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.term;
}

const std::string fullReset = "\x1b"
                              "c";

// Per terminal type: what puts right a scroll region, origin and insert mode, autowrap and the
// character sets, and no full reset where it would wipe the shell's normal screen.
const ResetCase resetCases[] = {
    // The Linux console has no alternate screen: its full reset, palette included.
    {"linux", {fullReset + "\x1b]R", "\x1b[1;25r", "\x1b[4l", "\x1b[?7h", "\x1b)0", "\x0f"}, {}},
    // xterm: its soft reset (DECSTR), which also turns autowrap off, then autowrap on again.
    {"xterm-256color", {"\x1b[!p", "\x1b[1;25r", "\x1b[4l", "\x1b[?7h", "\x1b(B"}, {fullReset}},
    // tmux's rs2 is a full reset: only its is2, and the designations of enacs.
    {"tmux-256color", {"\x1b)0", "\x1b[1;25r", "\x1b[4l", "\x1b(B\x1b)0", "\x0f"}, {fullReset}},
};

class TerminalResetTest : public testing::TestWithParam<ResetCase> {};

TEST_P(TerminalResetTest, PutsRightWhatAProgramLeftInTheTerminalsOwnTerms)
{
    const ResetCase& c = GetParam();
    TerminalTypeScope scope(c.term);
    if (!scope.loaded())
        GTEST_SKIP() << c.term << " is not in this system's terminfo database";
    std::string reset = terminalResetSequence(TTerminalCapabilities::ofCurrentTerminal(), {80, 25});
    size_t from = 0;
    for (const std::string& part : c.holds) {
        size_t at = reset.find(part, from);
        ASSERT_NE(at, std::string::npos)
            << testing::PrintToString(part) << " missing or out of order in "
            << testing::PrintToString(reset);
        from = at + part.size();
    }
    for (const std::string& part : c.neverHolds)
        EXPECT_EQ(reset.find(part), std::string::npos) << testing::PrintToString(reset);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalResetTest, testing::ValuesIn(resetCases),
                         [](const testing::TestParamInfo<ResetCase>& param) {
                             std::string name = param.param.term;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(TerminalReset, ScrollRegionCoversTheWholeScreenOfItsSize)
{
    TerminalTypeScope scope("xterm-256color");
    if (!scope.loaded())
        GTEST_SKIP() << "xterm-256color is not in this system's terminfo database";
    std::string reset =
        terminalResetSequence(TTerminalCapabilities::ofCurrentTerminal(), {132, 50});
    EXPECT_NE(reset.find("\x1b[1;50r"), std::string::npos) << testing::PrintToString(reset);
}

TEST(TerminalReset, ATerminalWithoutTheStringsGetsNothing)
{
    EXPECT_EQ(terminalResetSequence(TTerminalCapabilities(), {80, 25}), "");
}

} // namespace
