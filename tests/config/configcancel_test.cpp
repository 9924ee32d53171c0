#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/zentravox.h"
#include "support/dialogtitles.h"
#include "support/views.h"

namespace {

// Screen places: the manager stands at (5, 2) on the desktop, which begins on screen row 1, so
// its close box is at screen column 8 of row 3 and its buttons are on row 18.
const TPoint CANCEL_BUTTON{65, 18}, CLOSE_BOX{8, 3};

struct CancelWay {
    const char* what;
    std::function<void(THeadlessDriver&)> press;
};

void PrintTo(const CancelWay& c, std::ostream* os)
{
    *os << c.what;
}

CancelWay keyWay(const char* what, ushort keyCode)
{
    return {what, [keyCode](THeadlessDriver& d) { d.key(keyCode); }};
}

CancelWay clickWay(const char* what, TPoint where)
{
    return {what, [where](THeadlessDriver& d) { d.click(where); }};
}

class ConfigManagerCancelUndone : public ConfigHarness {};

class ConfigManagerCancel : public ConfigHarness, public ::testing::WithParamInterface<CancelWay> {};

// "~C~ancel", pressed in any of its ways after a change, asks first, with "~N~o" focused; "~Y~es"
// ends the manager without writing, and the deletion made before stays in memory.
TEST_P(ConfigManagerCancel, ClosesWithoutWritingAndKeepsTheChanges)
{
    setCatalogue({{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", ""}});
    driver.key(kbDel).type("y");
    GetParam().press(driver);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), "Confirm");
        EXPECT_EQ(frontMessage(), "Discard unsaved changes?");
        EXPECT_EQ(focusedButtonTitle(), "~N~o");
    });
    driver.type("y");
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(catalogueLines(), std::vector<std::string>{"Beta|b.exe|"});
    EXPECT_EQ(readFileBytes("launcher.cfg"), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigManagerCancel,
                         ::testing::Values(keyWay("c", 0x2E63), keyWay("C", 0x2E43), keyWay("AltC", kbAltC),
                                           keyWay("Esc", kbEsc), clickWay("Button", CANCEL_BUTTON),
                                           clickWay("CloseBox", CLOSE_BOX)),
                         [](const ::testing::TestParamInfo<CancelWay>& testInfo) { return std::string(testInfo.param.what); });

// "~N~o" (also Enter or Space on it, as it has the focus) keeps the manager open with the changes;
// a later cancel asks again.
TEST_P(ConfigManagerCancel, NoReturnsToTheManager)
{
    setCatalogue({{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", ""}});
    driver.key(kbDel).type("y");
    for (ushort answer : {ushort('n'), kbEnter, ushort(' '), kbEsc}) {
        GetParam().press(driver);
        driver.key(answer).check([&] {
            EXPECT_EQ(frontDialogTitle(), MANAGER_TITLE);
            EXPECT_EQ(catalogueLines(), std::vector<std::string>{"Beta|b.exe|"});
        });
    }
    driver.key(kbEsc).type("y");
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// Changes undone by hand leave nothing to discard: one key cancels.
TEST_F(ConfigManagerCancelUndone, AnEditBackToTheSavedTextCancelsAtOnce)
{
    setCatalogue({{"Alpha", "a.exe", "C:\\A"}});
    driver.type("e").key(kbTab).type("Other").key(kbEnter);
    driver.type("e").key(kbTab).type("Alpha").key(kbEnter);
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

} // namespace
