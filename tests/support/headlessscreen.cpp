/*
 * Installs the headless driver for each test and checks two things about it: how much of the input
 * script was consumed and what the screen shows. neverReached counts the steps meant to stay
 * unplayed, and expectScriptPlayed compares that count with what is pending. Screen comparison
 * trims both sides to the same form first.
 */
#include "support/headlessscreen.h"

#include <sstream>
#include <string>
#include <vector>

#include <tvision/tplatform.h>

namespace {

std::string withoutTrailingBlanks(std::string row)
{
    // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::vector<std::string> shownRows(const THeadlessDriver& driver)
{
    std::vector<std::string> rows;
    std::istringstream screen(driver.screenText());
    for (std::string row; std::getline(screen, row);)
        rows.push_back(withoutTrailingBlanks(row));
    return rows;
}

// The rows with their numbers, a '*' marking those that differ from the other screen's.
std::string numbered(const std::vector<std::string>& rows, const std::vector<std::string>& other)
{
    std::ostringstream out;
    for (size_t y = 0; y < rows.size(); ++y) {
        // Rows beyond the end of the other screen count as different, which also keeps the index
        // in range.
        const bool differs = y >= other.size() || other[y] != rows[y];
        out << (differs ? '*' : ' ') << (y < 10 ? " " : "") << y << " |" << rows[y] << "|\n";
    }
    return out.str();
}

} // namespace

void HeadlessScreenTest::SetUp()
{
    TPlatform::setDriver(&driver);
}

void HeadlessScreenTest::TearDown()
{
    TPlatform::setDriver(nullptr);
}

void HeadlessScreenTest::neverReached(const char* what)
{
    // The step runs later, when the pointer may no longer be valid, so it captures a copy of the
    // text.
    std::string reason = what;
    driver.check([reason] { ADD_FAILURE() << "an event loop asked for input after " << reason; });
    ++unreachedSteps;
}

void HeadlessScreenTest::expectScriptPlayed(const char* by) const
{
    // With one neverReached step, exactly 1 pending step passes: 0 means that step was played, 2
    // that an earlier one was left over.
    EXPECT_EQ(driver.pendingSteps(), unreachedSteps) << by << " ended before the script did";
}

void HeadlessScreenTest::expectScreen(const std::vector<std::string>& rows) const
{
    std::vector<std::string> expected;
    expected.reserve(rows.size());
    for (const std::string& row : rows)
        expected.push_back(withoutTrailingBlanks(row));
    const std::vector<std::string> shown = shownRows(driver);
    if (shown != expected)
        ADD_FAILURE() << "the screen shows:\n"
                      << numbered(shown, expected) << "where it should show:\n"
                      << numbered(expected, shown);
}
