/*
 * Splits each path in a table with directoryOf and baseNameOf and compares both parts with the
 * expected strings, one test to a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileio/pathparts.h"

namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* directory;
    const char* baseName;
};
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, SplitsIntoDirectoryAndBaseName)
{
    EXPECT_EQ(directoryOf(GetParam().path), GetParam().directory);
    EXPECT_EQ(baseNameOf(GetParam().path), GetParam().baseName);
}

// The cut is at the last slash: "dir/" gives "dir" and an empty base name. Without a slash the
// directory is ".", and "/launcher.cfg" keeps "/", not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathPartsTest,
    ::testing::Values(PathCase{"BareName", "launcher.cfg", ".", "launcher.cfg"},
                      PathCase{"Relative", "dir/launcher.cfg", "dir", "launcher.cfg"},
                      PathCase{"Absolute", "/etc/zv/launcher.cfg", "/etc/zv", "launcher.cfg"},
                      PathCase{"InTheRoot", "/launcher.cfg", "/", "launcher.cfg"},
                      PathCase{"TrailingSlash", "dir/", "dir", ""}),
    [](const ::testing::TestParamInfo<PathCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
