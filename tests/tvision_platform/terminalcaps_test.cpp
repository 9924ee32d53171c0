/*
 * Compares TTerminalCapabilities::format with tiparm of the terminfo library, the reference for
 * what a capability string expands to. One test takes the cursor, erase, repeat, colour and scroll
 * region strings of five terminal entries, the other a list of hand-made strings with rarer forms.
 * Both use byTheLibrary, which drops padding from the library's text before the comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/tterminalcaps.h"
#include "tvision_platform/terminaltype.h"

// Last: it defines macros with common names.
#include <term.h>

namespace {

// What the terminfo library makes of a capability, padding left out as format leaves it out.
std::string byTheLibrary(const std::string& capability, int p1, int p2)
{
    const char* text = tiparm(capability.c_str(), p1, p2);
    std::string result;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        // Padding such as $<5> is skipped by moving p to its >, which the loop then steps over. A
        // $< without a > stays as text.
        const char* end = p[0] == '$' && p[1] == '<' ? std::strchr(p, '>') : nullptr;
        if (end != nullptr)
            p = end;
        else
            result += *p;
    }
    return result;
}

// format writes the common forms itself; every form must come out as the library writes it.
TEST(TerminalCapabilitiesFormat, WritesEveryParameterisedCapabilityAsTheLibraryDoes)
{
    for (const char* term : {"xterm-256color", "tmux-256color", "screen", "linux", "vt100"}) {
        TerminalTypeScope terminal(term);
        ASSERT_TRUE(terminal.loaded()) << term;
        TTerminalCapabilities caps = TTerminalCapabilities::ofCurrentTerminal();
        for (const std::string* capability :
             {&caps.cup, &caps.hpa, &caps.vpa, &caps.cuf, &caps.cub, &caps.cuu, &caps.cud,
              &caps.ech, &caps.rep, &caps.setaf, &caps.setab, &caps.csr}) {
            if (capability->empty())
                continue;
            // The values include the changes in the number of digits: 9 and 10, 99 and 100, and
            // 1000.
            for (int p1 : {0, 1, 8, 9, 10, 15, 99, 100, 255, 1000})
                for (int p2 : {0, 9, 79, 120})
                    EXPECT_EQ(TTerminalCapabilities::format(*capability, p1, p2),
                              byTheLibrary(*capability, p1, p2))
                        << term << " " << *capability << " " << p1 << " " << p2;
        }
    }
}

TEST(TerminalCapabilitiesFormat, OddFormsComeOutAsTheLibraryWritesThem)
{
    // %i adds one to the parameters, so with 7 and 3 the first form gives 8;4 after the bracket,
    // while the second has no %i and gives 3,7.
    const std::vector<std::string> capabilities = {
        "\x1b[%i%p1%d;%p2%dH",
        "%p2%d,%p1%d",
        "%i%i%p1%d",
        "%p1%d%i%p1%d",
        "100%%%p1%d",
        "\x1b[%p1%dX$<5>",
        "%p1%c",
        "\x1b[%p1%{1}%+%dm",
        "%p1%02d",
        "plain",
        "%",
    };
    for (const std::string& capability : capabilities)
        for (int p1 : {0, 7, 42})
            EXPECT_EQ(TTerminalCapabilities::format(capability, p1, 3),
                      byTheLibrary(capability, p1, 3))
                << capability << " " << p1;
}

} // namespace
