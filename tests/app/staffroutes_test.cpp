// The whole program, as main runs it: every way into the configuration manager asks for the
// staff password when one is set, and leads back where it came from when the answer is not
// the right one. Without launcher.pwd every way opens the manager at once, as it always did.
#include <gtest/gtest.h>

#define Uses_TKeys
#include <tvision/tv.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "common/zentravox.h"
#include "staff/stafffailuredelay.h"
#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/launcherprogram.h"
#include "support/fakestaffclock.h"
#include "support/staffpasswordfile.h"
#include "support/views.h"

namespace {

const char* const frontDeskPassword = "front desk";

using Steps = std::function<void(THeadlessDriver&)>;

struct Route {
    const char* description;
    Steps keys;              // from the launcher at start-up to the request
    const char* comesBackTo; // the dialog in front afterwards ("" for the bare desktop)
};

std::ostream& operator<<(std::ostream& out, const Route& route)
{
    return out << route.description;
}

const Route routes[] = {
    {"Alt-E in the launcher", [](THeadlessDriver& d) { d.key(kbAltE); }, launcherTitle},
    {"cmEditConfig in the launcher",
     [](THeadlessDriver& d) { d.event(commandEvent(cmEditConfig)); }, launcherTitle},
    {"Alt-E at the desktop", [](THeadlessDriver& d) { d.key(kbEsc).key(kbAltE); }, ""},
    {"Alt-E in the open first menu",
     [](THeadlessDriver& d) { d.key(kbEsc).key(kbAltL).key(kbAltE); }, ""},
    {"cmEditConfig at the desktop",
     [](THeadlessDriver& d) { d.key(kbEsc).event(commandEvent(cmEditConfig)); }, ""},
};

struct Answer {
    const char* description;
    Steps keys; // in the password dialog, up to the manager or back
    bool opens;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer)
{
    return out << answer.description;
}

const Answer answers[] = {
    {"the right password", [](THeadlessDriver& d) { d.type(frontDeskPassword).key(kbEnter); },
     true},
    {"a wrong password",
     [](THeadlessDriver& d) { d.type("front desk ").key(kbEnter).key(kbEnter); }, false},
    {"an empty answer", [](THeadlessDriver& d) { d.key(kbEnter).key(kbEnter); }, false},
    {"Esc", [](THeadlessDriver& d) { d.type("front").key(kbEsc); }, false},
};

// The script starts in the launcher at start-up and must end the program.
class ProgramTest : public LauncherProgramTest<> {
protected:
    void expectFront(const std::string& title)
    {
        driver.check(
            [this, title] { EXPECT_EQ(frontDialogTitle(), title) << driver.screenText(); });
    }
};

class RouteTest : public ProgramTest,
                  public ::testing::WithParamInterface<std::tuple<Route, Answer>> {};

TEST_P(RouteTest, AsksFirstAndOpensOnlyForTheRightPassword)
{
    const Route& route = std::get<0>(GetParam());
    const Answer& answer = std::get<1>(GetParam());
    setStaffPassword(frontDeskPassword);
    writeFileBytes("launcher.cfg", "Editor|edit.exe|\r\n");

    route.keys(driver);
    expectFront(passwordTitle);
    answer.keys(driver);
    if (answer.opens) {
        expectFront(managerTitle);
        driver.key(kbEsc);
    }
    expectFront(route.comesBackTo);
    driver.check(
        [&] { EXPECT_EQ(driver.screenText().find(frontDeskPassword), std::string::npos); });
    driver.key(kbAltX);
    runProgram();
}

INSTANTIATE_TEST_SUITE_P(StaffRoutes, RouteTest,
                         ::testing::Combine(::testing::ValuesIn(routes),
                                            ::testing::ValuesIn(answers)));

class UnlockedRouteTest : public ProgramTest, public ::testing::WithParamInterface<Route> {};

TEST_P(UnlockedRouteTest, WithoutAPasswordOpensTheManagerAtOnce)
{
    const Route& route = GetParam();
    route.keys(driver);
    expectFront(managerTitle);
    driver.key(kbEsc);
    expectFront(route.comesBackTo);
    driver.key(kbAltX);
    runProgram();
}

INSTANTIATE_TEST_SUITE_P(StaffRoutes, UnlockedRouteTest, ::testing::ValuesIn(routes));

// A wrong answer does not lock anyone out: the next request asks again, and takes the password
// once the delay after the wrong one has passed.
TEST_F(ProgramTest, AfterAWrongPasswordTheNextRequestAsksAgain)
{
    FakeStaffClock clock;
    setStaffPassword(frontDeskPassword);
    driver.key(kbAltE);
    expectFront(passwordTitle);
    driver.type("guess").key(kbEnter);
    expectFront(errorTitle);
    driver.key(kbEnter);
    expectFront(launcherTitle);
    driver.key(kbAltE);
    expectFront(passwordTitle);
    driver.check([] { FakeStaffClock::advance(staffFirstFailureDelayMs); }).timeOut();
    driver.type(frontDeskPassword).key(kbEnter);
    expectFront(managerTitle);
    driver.key(kbEsc);
    expectFront(launcherTitle);
    driver.key(kbAltX);
    runProgram();
}

} // namespace
