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
const TPoint cancelButton{65, 18}, closeBox{8, 3};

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

class ConfigManagerCancel : public ConfigHarness,
                            public ::testing::WithParamInterface<CancelWay> {};

// "~C~ancel", pressed in any of its ways after a change, ends the manager at once (a question
// would find the script played out), writes nothing, and the deletion made before stays in
// memory.
TEST_P(ConfigManagerCancel, ClosesAtOnceWithoutWritingAndKeepsTheChanges)
{
    setCatalogue({{"Alpha", "a.exe", "C:\\A"}, {"Beta", "b.exe", ""}});
    driver.key(kbDel).type("y");
    GetParam().press(driver);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    EXPECT_EQ(catalogueLines(), std::vector<std::string>{"Beta|b.exe|"});
    EXPECT_FALSE(fileExists("launcher.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfigManagerCancel,
                         ::testing::Values(keyWay("c", 0x2E63), keyWay("C", 0x2E43),
                                           keyWay("AltC", kbAltC), keyWay("Esc", kbEsc),
                                           clickWay("Button", cancelButton),
                                           clickWay("CloseBox", closeBox)),
                         [](const ::testing::TestParamInfo<CancelWay>& testInfo) {
                             return std::string(testInfo.param.what);
                         });

} // namespace
