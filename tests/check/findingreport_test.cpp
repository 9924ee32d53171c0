#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findingreport.h"
#include "support/casename.h"

namespace {

struct ReportCase {
    const char* label;
    std::vector<CheckFinding> findings;
    std::vector<std::string> lines;
};

// gtest finds this by the type of its argument, so it has to stay in the same namespace as
// ReportCase.
void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.label;
}

class FindingReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FindingReport, TellsEachKindOnceWithItsCountAndFirstLines)
{
    // The file name leads every line, followed by the line number unless that is 0, as in "k.cfg:
    // no entries". Six findings of a kind name all five other lines; with more, the list of lines
    // ends in "...".
    EXPECT_EQ(reportLines("k.cfg", GetParam().findings), GetParam().lines);
}

// n findings of one kind on lines first, first + 1, ...
std::vector<CheckFinding> run(CheckFinding::Kind kind, int first, int n)
{
    std::vector<CheckFinding> findings;
    // n must not be negative: the cast would turn it into a huge size, and reserve would throw.
    findings.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        findings.push_back({kind, first + i, "line " + std::to_string(first + i)});
    return findings;
}

std::vector<CheckFinding> joined(std::vector<CheckFinding> a, const std::vector<CheckFinding>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Findings, FindingReport,
    ::testing::Values(
        ReportCase {"nothing found", {}, {}},
        ReportCase {"one finding", run(CheckFinding::SkippedLine, 4, 1), {"k.cfg:4: line 4"}},
        ReportCase {"the file as a whole", {{CheckFinding::NoEntries, 0, "no entries"}},
                    {"k.cfg: no entries"}},
        ReportCase {"two alike", run(CheckFinding::NoHotkey, 38, 2),
                    {"k.cfg:38: line 38 (and 1 more like it, on line 39)"}},
        ReportCase {"as many more as are named",
                    run(CheckFinding::NoHotkey, 38, 1 + linesNamedPerKind),
                    {"k.cfg:38: line 38 (and 5 more like it, on lines 39, 40, 41, 42, 43)"}},
        ReportCase {"thousands alike", run(CheckFinding::NoHotkey, 38, 20444),
                    {"k.cfg:38: line 38 (and 20443 more like it, on lines 39, 40, 41, 42, 43, "
                     "...)"}},
        ReportCase {"kinds in the order they first appear, interleaved",
                    {{CheckFinding::MissingProgram, 2, "a"}, {CheckFinding::SkippedLine, 3, "b"},
                     {CheckFinding::MissingProgram, 7, "c"}, {CheckFinding::EmptyName, 9, "d"},
                     {CheckFinding::SkippedLine, 12, "e"}},
                    {"k.cfg:2: a (and 1 more like it, on line 7)",
                     "k.cfg:3: b (and 1 more like it, on line 12)", "k.cfg:9: d"}},
        ReportCase {"a line with several findings of a kind is named once",
                    {{CheckFinding::MissingDirectory, 2, "a"},
                     {CheckFinding::MissingDirectory, 2, "b"},
                     {CheckFinding::MissingDirectory, 2, "c"},
                     {CheckFinding::MissingDirectory, 5, "d"},
                     {CheckFinding::MissingDirectory, 5, "e"},
                     {CheckFinding::MissingDirectory, 6, "f"}},
                    {"k.cfg:2: a (and 2 more like it, on lines 5, 6)"}},
        ReportCase {"one line alone is no more like it",
                    {{CheckFinding::MissingDirectory, 2, "a"},
                     {CheckFinding::MissingDirectory, 2, "b"}},
                    {"k.cfg:2: a"}},
        ReportCase {"the lines named are distinct ones",
                    joined({{CheckFinding::NoHotkey, 1, "x"}},
                           joined(run(CheckFinding::NoHotkey, 2, 3), run(CheckFinding::NoHotkey, 2, 9))),
                    {"k.cfg:1: x (and 9 more like it, on lines 2, 3, 4, 5, 6, ...)"}},
        ReportCase {"each kind of a long run told apart",
                    joined(run(CheckFinding::NoHotkey, 37, 20444), run(CheckFinding::NotLoaded, 20481, 5)),
                    {"k.cfg:37: line 37 (and 20443 more like it, on lines 38, 39, 40, 41, 42, ...)",
                     "k.cfg:20481: line 20481 (and 4 more like it, on lines 20482, 20483, 20484, "
                     "20485)"}}),
    [](const ::testing::TestParamInfo<ReportCase>& testInfo) {
        return caseName(testInfo.param.label);
    });
// clang-format on

} // namespace
