/*
 * Passes a name, command and path to entryProblem and compares the advice it returns with the
 * expected text, or with null where the entry is acceptable. One parameterised test walks a table
 * of cases; a separate plain test passes null pointers, which the table's std::string fields
 * cannot hold. The expected messages are spelled out in full, so a change of wording in the rules
 * fails these cases too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "catalogue/entryrules.h"

namespace {

struct RuleCase {
    const char* what;
    std::string name;
    std::string command;
    std::string path;
    const char* problem; // null: the entry is accepted
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.what;
}

const char* const pipeInName =
    "Remove the | from the name: the file uses it to separate the fields.";
const char* const pipeInCommand =
    "Remove the | from the command: the file uses it to separate the fields.";
const char* const commentName =
    "Change the first character of the name: a line that begins with # is a comment.";
// The limit is on the whole line: 1023 characters, of which the two separators take 2. Fields of
// 511, 509 and 1 make 1021 and pass; one more character in the path makes a line of 1024 and
// fails.
const char* const lineTooLong =
    "Shorten the name, command or path: together they may hold at most 1021 characters.";

class EntryRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EntryRules, SayWhatToChange)
{
    const RuleCase& c = GetParam();
    const char* problem = entryProblem(c.name.c_str(), c.command.c_str(), c.path.c_str());
    // The message is streamed only when the check fails, and problem is not null then.
    if (c.problem == nullptr)
        EXPECT_EQ(problem, nullptr) << problem;
    else
        EXPECT_STREQ(problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRules,
    ::testing::Values(
        RuleCase{"plain", "Editor", "edit.com", "C:\\DOS", nullptr},
        RuleCase{"empty fields are the caller's business", "", "", "", nullptr},
        RuleCase{"pipe in the path reads back whole", "Tool", "tool.exe", "C:\\A|B", nullptr},
        RuleCase{"hash inside the name", "C# compiler", "csc.exe", "", nullptr},
        RuleCase{"blank before a hash", " #1", "one.exe", "", nullptr},
        RuleCase{"pipe in the name", "A|B", "x.exe", "", pipeInName},
        RuleCase{"pipe ending the name", "A|", "x.exe", "", pipeInName},
        RuleCase{"hash first", "#Games", "games.bat", "", commentName},
        RuleCase{"pipe in the command", "Tool", "tool | more", "", pipeInCommand},
        RuleCase{"name checked before command", "A|B", "x|y", "", pipeInName},
        RuleCase{"line of exactly 1023", std::string(511, 'n'), std::string(509, 'c'), "p",
                 nullptr},
        RuleCase{"line of 1024", std::string(511, 'n'), std::string(509, 'c'), "pp", lineTooLong},
        RuleCase{"long path alone", "n", "c", std::string(1019, 'p'), nullptr},
        RuleCase{"long path alone, one more", "n", "c", std::string(1020, 'p'), lineTooLong},
        RuleCase{"longest fields the editor takes", std::string(511, 'n'), std::string(1023, 'c'),
                 std::string(1023, 'p'), lineTooLong}),
    [](const ::testing::TestParamInfo<RuleCase>& testInfo) {
        // Test names must be unique and hold no blanks or punctuation, so descriptions that differ
        // only in punctuation would clash. "hash first" becomes hash_first.
        std::string name;
        for (const char* p = testInfo.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(EntryRulesNull, NullFieldsCountAsEmpty)
{
    EXPECT_EQ(entryProblem(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(entryProblem("Tool", "tool.exe", nullptr), nullptr);
    // A null name must not end the checks early: the command is still examined.
    EXPECT_STREQ(entryProblem(nullptr, "a|b", nullptr), pipeInCommand);
}

} // namespace
