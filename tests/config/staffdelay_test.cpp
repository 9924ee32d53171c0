// The delay after wrong staff passwords, as the password dialog and the gate behind it keep it:
// counted down on the screen, no password taken meanwhile, longer after every wrong one in a row,
// cleared by the right one, and kept in the state file for the next launcher.
#include "config/configharness.h"

#define Uses_TKeys
#define Uses_TProgram
#include <tvision/tv.h>

#include <functional>
#include <ostream>
#include <string>

#include "config/staffgate.h"
#include "staff/stafffailuredelay.h"
#include "staff/stafffailurefile.h"
#include "support/fakestaffclock.h"
#include "support/staffpasswordfile.h"

namespace {

const char* const staffPassword = "Staff only 42";
const char* const guess = "guess";

// The dialog (20, 7, 60, 16) on the desktop, which starts at screen row 1: its notice takes rows
// 12 and 13 from column 22, its buttons row 14.
const int noticeLeft = 22, noticeTop = 12, noticeWidth = 36;
const TPoint okButton{32, 14}, cancelButton{44, 14};

class StaffDelayTest : public ConfigHarness {
protected:
    void SetUp() override
    {
        ConfigHarness::SetUp();
        setStaffPassword(staffPassword);
    }

    // Script and run: a wrong password, refused with the usual message, once the delay of the
    // one before has passed.
    void failOnce()
    {
        driver.check([] { FakeStaffClock::advance(StaffFailureDelay().remainingMs()); });
        driver.type(guess).key(kbEnter);
        driver.check([] { EXPECT_EQ(frontDialogTitle(), errorTitle); });
        driver.key(kbEnter);
        EXPECT_FALSE(askStaffAccess());
    }
    void failTimes(int n)
    {
        for (int i = 0; i < n; i++)
            failOnce();
    }

    // The notice of the dialog in front, its rows without their trailing blanks.
    std::string noticeText() const
    {
        std::string text;
        for (int row = noticeTop; row < noticeTop + 2; row++) {
            std::string line = driver.text(noticeLeft, row, noticeWidth);
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty())
                text += (text.empty() ? "" : "\n") + line;
        }
        return text;
    }
    void expectNotice(const std::string& text)
    {
        driver.check([this, text] {
            EXPECT_EQ(frontDialogTitle(), passwordTitle);
            EXPECT_EQ(noticeText(), text);
        });
    }
    // Script: the wait of the dialog runs out after ms more.
    void wait(long long ms)
    {
        driver.check([ms] { FakeStaffClock::advance(ms); }).timeOut();
    }

    FakeStaffClock clock;
};

struct GrowthCase {
    int failures;
    const char* notice; // as the next dialog opens it
};

void PrintTo(const GrowthCase& c, std::ostream* os)
{
    *os << c.failures << " wrong passwords";
}

// clang-format off
const GrowthCase growthCases[] = {
    {1, "The last password was wrong.\nTry again in 1 s."},
    {2, "The last 2 passwords were wrong.\nTry again in 2 s."},
    {3, "The last 3 passwords were wrong.\nTry again in 4 s."},
    {4, "The last 4 passwords were wrong.\nTry again in 8 s."},
    {6, "The last 6 passwords were wrong.\nTry again in 32 s."},
    {7, "The last 7 passwords were wrong.\nTry again in 60 s."},
    {9, "The last 9 passwords were wrong.\nTry again in 60 s."},
};
// clang-format on

class StaffDelayGrowthTest : public StaffDelayTest,
                             public ::testing::WithParamInterface<GrowthCase> {};

// Each wrong password, given once the delay before it had passed, doubles the next delay, up to
// a minute.
TEST_P(StaffDelayGrowthTest, EachWrongPasswordInARowLengthensTheDelay)
{
    const GrowthCase& c = GetParam();
    failTimes(c.failures);
    expectNotice(c.notice);
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    expectScriptPlayed("the gate");
}

INSTANTIATE_TEST_SUITE_P(StaffDelay, StaffDelayGrowthTest, ::testing::ValuesIn(growthCases));

// The dialog counts down as the time passes, waking only when the seconds shown change, and
// sleeps until input again once the delay is over.
TEST_F(StaffDelayTest, TheDialogCountsTheDelayDown)
{
    failTimes(3);
    expectNotice("The last 3 passwords were wrong.\nTry again in 4 s.");
    driver.check([] {
        EXPECT_GT(TProgram::eventTimeoutMs, 0);
        EXPECT_LE(TProgram::eventTimeoutMs, 1000);
    });
    wait(1000);
    expectNotice("The last 3 passwords were wrong.\nTry again in 3 s.");
    wait(400);
    expectNotice("The last 3 passwords were wrong.\nTry again in 3 s.");
    wait(600);
    expectNotice("The last 3 passwords were wrong.\nTry again in 2 s.");
    wait(2000);
    expectNotice("The last 3 passwords were wrong.");
    driver.check(
        [] { EXPECT_LT(TProgram::eventTimeoutMs, 0) << "no timer once the delay is over"; });
    driver.type(staffPassword).key(kbEnter);
    EXPECT_TRUE(askStaffAccess());
    expectScriptPlayed("the gate");
    EXPECT_LT(TProgram::eventTimeoutMs, 0);
}

// Ways to hand over a password while the delay runs; none of them is checked, and nothing of it
// stays in the line: after the delay the right password alone opens the way.
struct RefusedTryCase {
    const char* description;
    std::function<void(THeadlessDriver&)> attempt;
};

void PrintTo(const RefusedTryCase& c, std::ostream* os)
{
    *os << c.description;
}

// clang-format off
const RefusedTryCase refusedTryCases[] = {
    {"the right password and Enter", [](THeadlessDriver& d) { d.type(staffPassword).key(kbEnter); }},
    {"the right password and Alt-O", [](THeadlessDriver& d) { d.type(staffPassword).key(kbAltO); }},
    {"the right password and a click on OK", [](THeadlessDriver& d) { d.type(staffPassword).click(okButton); }},
    {"the right password pasted with a line end", [](THeadlessDriver& d) { d.paste(std::string(staffPassword) + "\r"); }},
};
// clang-format on

class StaffDelayRefusedTryTest : public StaffDelayTest,
                                 public ::testing::WithParamInterface<RefusedTryCase> {};

TEST_P(StaffDelayRefusedTryTest, NothingGivenDuringTheDelayIsChecked)
{
    failOnce();
    expectNotice("The last password was wrong.\nTry again in 1 s.");
    GetParam().attempt(driver);
    driver.check([this] {
        EXPECT_EQ(frontDialogTitle(), passwordTitle) << "the dialog ended";
        EXPECT_EQ(driver.text(noticeLeft, noticeTop - 1, noticeWidth),
                  std::string(noticeWidth, ' '))
            << "the keys were typed into the line";
    });
    wait(1000);
    expectNotice("The last password was wrong.");
    driver.type(staffPassword).key(kbEnter);
    EXPECT_TRUE(askStaffAccess());
    expectScriptPlayed("the gate");
}

INSTANTIATE_TEST_SUITE_P(StaffDelay, StaffDelayRefusedTryTest,
                         ::testing::ValuesIn(refusedTryCases));

// The dialog can always be left while the delay runs.
struct LeaveCase {
    const char* description;
    std::function<void(THeadlessDriver&)> leave;
};

void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.description;
}

// clang-format off
const LeaveCase leaveCases[] = {
    {"Esc", [](THeadlessDriver& d) { d.key(kbEsc); }},
    {"Alt-C", [](THeadlessDriver& d) { d.key(kbAltC); }},
    {"a click on Cancel", [](THeadlessDriver& d) { d.click(cancelButton); }},
};
// clang-format on

class StaffDelayLeaveTest : public StaffDelayTest,
                            public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(StaffDelayLeaveTest, TheDialogCanBeLeftDuringTheDelay)
{
    failTimes(7);
    expectNotice("The last 7 passwords were wrong.\nTry again in 60 s.");
    GetParam().leave(driver);
    EXPECT_FALSE(askStaffAccess());
    expectScriptPlayed("the gate");
    EXPECT_EQ(frontDialogTitle(), "");
    EXPECT_LT(TProgram::eventTimeoutMs, 0);
}

INSTANTIATE_TEST_SUITE_P(StaffDelay, StaffDelayLeaveTest, ::testing::ValuesIn(leaveCases));

// The right password clears the count: the next wrong one costs a second again.
TEST_F(StaffDelayTest, TheRightPasswordStartsTheCountAgain)
{
    failTimes(4);
    wait(8000);
    driver.type(staffPassword).key(kbEnter);
    EXPECT_TRUE(askStaffAccess());
    expectNotice("");
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    failOnce();
    expectNotice("The last password was wrong.\nTry again in 1 s.");
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    expectScriptPlayed("the gate");
}

// A quarter of an hour without a wrong password forgets the ones before.
TEST_F(StaffDelayTest, AQuietQuarterOfAnHourForgetsTheWrongPasswords)
{
    failTimes(7);
    FakeStaffClock::advance(staffFailuresForgottenAfterMs - 1);
    expectNotice("The last 7 passwords were wrong.");
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    FakeStaffClock::advance(1);
    expectNotice("");
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    failOnce();
    expectNotice("The last password was wrong.\nTry again in 1 s.");
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    expectScriptPlayed("the gate");
}

// The count and the time are in the state file as soon as the password was given, so that the
// next launcher (after Alt-X, or one that was killed) goes on with the same delay.
TEST_F(StaffDelayTest, TheStateFileHoldsTheDelayForTheNextLauncher)
{
    failTimes(3);
    StaffFailureRecord record;
    ASSERT_TRUE(readStaffFailureFile(staffFailureFilePath(), record));
    EXPECT_EQ(record.failures, 3);
    EXPECT_EQ(record.last.sinceBootMs, FakeStaffClock::now.sinceBootMs);
    driver.type(staffPassword).key(kbEnter);
    driver.check([] { FakeStaffClock::advance(4000); });
    driver.type(staffPassword).key(kbEnter);
    EXPECT_TRUE(askStaffAccess());
    EXPECT_FALSE(readStaffFailureFile(staffFailureFilePath(), record))
        << "the right password leaves no count behind";
    expectScriptPlayed("the gate");
}

} // namespace
