// A configuration manager behind a staff password, left without input for the time limit, asks
// for the password again over itself; nothing else wakes for it.
#include "config/configharness.h"

#define Uses_TKeys
#define Uses_TProgram
#include <tvision/tv.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/staffsessionlock.h"
#include "support/casename.h"
#include "support/staffpasswordfile.h"

namespace {

const char* const staffPassword = "Staff only 42";

long long fakeNowMs = 0;

long long fakeClock()
{
    return fakeNowMs;
}

class StaffSessionTest : public ConfigHarness {
protected:
    void SetUp() override
    {
        ConfigHarness::SetUp();
        fakeNowMs = 1000;
        StaffSessionLock::clock = &fakeClock;
        setCatalogue({{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", ""}});
    }
    void TearDown() override
    {
        StaffSessionLock::clock = savedClock;
        ConfigHarness::TearDown();
    }

    // Script: no input for ms milliseconds, then the wait of the loop in front runs out.
    void leaveAlone(long long ms)
    {
        driver.check([ms] { fakeNowMs += ms; }).timeOut();
    }
    // Script: Beta becomes "Beta 2" in the editor.
    void editBeta() { driver.key(kbDown).type("e").key(kbTab).type("Beta 2").key(kbEnter); }
    void expectInFront(const char* title)
    {
        driver.check([title] { EXPECT_EQ(frontDialogTitle(), title); });
    }

private:
    long long (*savedClock)() = StaffSessionLock::clock;
};

TEST_F(StaffSessionTest, TheRightPasswordGoesOnWithEveryChange)
{
    setStaffPassword(staffPassword);
    editBeta();
    driver.check([] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_GT(TProgram::eventTimeoutMs, 0) << "the idle manager wakes when the time is up";
        EXPECT_LE(TProgram::eventTimeoutMs, staffSessionIdleLimitMs);
    });
    leaveAlone(staffSessionIdleLimitMs);
    driver.check([] {
        EXPECT_EQ(frontDialogTitle(), passwordTitle);
        EXPECT_LT(TProgram::eventTimeoutMs, 0) << "the password dialog's loop sleeps until input";
    });
    driver.type(staffPassword).key(kbEnter);
    driver.check([] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(catalogueLines(),
                  (std::vector<std::string>{"Alpha|a.exe|C:\\A", "Beta 2|b.exe|"}));
    });
    // The time starts anew: a while later the manager is still open.
    leaveAlone(staffSessionIdleLimitMs - 1);
    expectInFront(managerTitle);
    driver.type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"),
              savedFileBytes({"Alpha|a.exe|C:\\A", "Beta 2|b.exe|"}));
    EXPECT_LT(TProgram::eventTimeoutMs, 0) << "no timer runs once the manager is closed";
}

struct LockAnswer {
    const char* what;
    std::function<void(THeadlessDriver&)> answer;
};

void PrintTo(const LockAnswer& c, std::ostream* os)
{
    *os << c.what;
}

class StaffSessionRefusal : public StaffSessionTest,
                            public ::testing::WithParamInterface<LockAnswer> {};

// Any answer but the right password ends the manager as its "~C~ancel" does: nothing is written,
// and the changes stay in memory only.
TEST_P(StaffSessionRefusal, EndsTheManagerAsItsCancelDoes)
{
    setStaffPassword(staffPassword);
    editBeta();
    leaveAlone(staffSessionIdleLimitMs + 60 * 1000);
    expectInFront(passwordTitle);
    GetParam().answer(driver);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(readFileBytes("launcher.cfg"), "");
    EXPECT_EQ(catalogueLines(), (std::vector<std::string>{"Alpha|a.exe|C:\\A", "Beta 2|b.exe|"}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, StaffSessionRefusal,
    ::testing::Values(LockAnswer{"Esc", [](THeadlessDriver& d) { d.type("Staff").key(kbEsc); }},
                      LockAnswer{"Cancel", [](THeadlessDriver& d) { d.key(kbTab).key(kbTab).type(" "); }},
                      LockAnswer{"a wrong password", [](THeadlessDriver& d) {
                          d.type("staff only 42").key(kbEnter).check([] {
                              EXPECT_EQ(frontDialogTitle(), errorTitle);
                          }).key(kbEnter);
                      }}),
    [](const auto& testInfo) { return caseName(testInfo.param.what); });
// clang-format on

// A key that comes once the time is up belongs to whoever came by: it does nothing but bring up
// the password dialog. Here "s" would have saved and closed.
TEST_F(StaffSessionTest, AKeyAfterTheTimeIsUpOnlyAsksForThePassword)
{
    setStaffPassword(staffPassword);
    editBeta();
    driver.check([] { fakeNowMs += staffSessionIdleLimitMs; });
    driver.type("s");
    expectInFront(passwordTitle);
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(readFileBytes("launcher.cfg"), "");
}

// Each input starts the time anew, in the manager and in the editor it opened.
TEST_F(StaffSessionTest, InputKeepsTheSessionOpen)
{
    setStaffPassword(staffPassword);
    for (int i = 0; i < 3; i++) {
        leaveAlone(staffSessionIdleLimitMs - 1);
        driver.key(i % 2 == 0 ? kbDown : kbUp);
    }
    driver.type("e");
    leaveAlone(staffSessionIdleLimitMs - 1);
    driver.key(kbTab).type("x");
    leaveAlone(staffSessionIdleLimitMs - 1);
    expectInFront(editEntryTitle);
    driver.key(kbEsc);
    leaveAlone(staffSessionIdleLimitMs - 1);
    expectInFront(managerTitle);
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// An editor left open is timed with the manager: the password comes up over it, the right one
// goes on with the fields as they were, any other answer ends the editor and the manager.
TEST_F(StaffSessionTest, AnEditorLeftOpenLocksToo)
{
    setStaffPassword(staffPassword);
    driver.key(kbDown).type("e").key(kbTab).type("Beta 2");
    leaveAlone(staffSessionIdleLimitMs);
    expectInFront(passwordTitle);
    driver.type(staffPassword).key(kbEnter).check([] {
        EXPECT_EQ(frontDialogTitle(), editEntryTitle);
        EXPECT_EQ(inputText(3), "Beta 2");
    });
    driver.key(kbEnter);
    driver.key(kbDown).type("e").key(kbTab).type("Visitor");
    driver.check([] { fakeNowMs += staffSessionIdleLimitMs; });
    driver.key(kbEnter); // would have stored "Visitor"
    expectInFront(passwordTitle);
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(catalogueLines(), (std::vector<std::string>{"Alpha|a.exe|C:\\A", "Beta 2|b.exe|"}));
    EXPECT_EQ(readFileBytes("launcher.cfg"), "");
}

// Without launcher.pwd there is no session to lock and no timer.
TEST_F(StaffSessionTest, WithoutAPasswordNothingIsTimed)
{
    driver.check([] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_LT(TProgram::eventTimeoutMs, 0);
        fakeNowMs += 10 * staffSessionIdleLimitMs;
    });
    driver.key(kbDown);
    expectInFront(managerTitle);
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

} // namespace
