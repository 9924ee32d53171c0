// The status line in the headless driver: which items it draws and how, which key-down events
// it turns into commands, and clicks on its items.
#include <gtest/gtest.h>

#define Uses_TApplication
#define Uses_TKeys
#define Uses_TStatusLine
#include <tvision/tv.h>
#include <tvision/theadless.h>
#include <tvision/tplatform.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/frameworkapp.h"

namespace {

// cmOff has to stay below 256, because Turbo Vision can disable only commands in that range.
const ushort cmHelpish = 210, cmHidden = 211, cmSecond = 212, cmOff = 213, cmNoKeyItem = 214;

// The high digit is the background: 7 for an item at rest, 2 for the pressed one.
const TColorAttr normalAttr = 0x70, disabledAttr = 0x78, shortcutAttr = 0x74;
const TColorAttr selectedAttr = 0x20, selectedShortcutAttr = 0x24;

// Drawn: "F1 Help", "Alt-X Exit", "F2 Twice" and "Off" (its command disabled). Not drawn: the
// item of F2 before "F2 Twice", and the item of key code 0.
TStatusLine* testStatusLine(TRect r)
{
    // Only the bottom row is kept of the rectangle passed in: with b.y at 25 the line starts at
    // row 24.
    r.a.y = r.b.y - 1;
    // The range 0 to 0xFFFF makes this definition apply in every help context. The order of the
    // items matters, as the first item with a matching key wins.
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~F1~ Help", kbF1, cmHelpish) +
                                  *new TStatusItem(nullptr, kbF2, cmHidden) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem("~F2~ Twice", kbF2, cmSecond) +
                                  *new TStatusItem("Off", kbF3, cmOff) +
                                  *new TStatusItem(nullptr, kbNoKey, cmNoKeyItem));
}

// An item takes its text plus a blank on either side: columns 0 to 8, 9 to 20, 21 to 30 and 31 to
// 35. The column numbers in the tests below follow from this and change with the texts.
const std::string drawnItems = " F1 Help  Alt-X Exit  F2 Twice  Off ";

class TStatusTestApp : public TApplication {
public:
    // TProgInit is a virtual base, so the most derived class has to initialise it; this is where
    // the test's status line replaces the standard one.
    TStatusTestApp() : TProgInit(&testStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}

    void handleEvent(TEvent& event) override
    {
        // Events are recorded before the base class sees them, since handling can clear them.
        // cmQuit is left out because the scripts end with it.
        if (event.what == evCommand && event.message.command != cmQuit)
            commands.push_back(event.message.command);
        if (event.what == evKeyDown)
            keys.push_back(event.keyDown.keyCode);
        TApplication::handleEvent(event);
    }

    std::vector<ushort> commands; // the commands that reached the application, quitting aside
    std::vector<ushort> keys;     // the key-down events that reached it as keys
};

class StatusLineTest : public FrameworkAppTest<TStatusTestApp> {
protected:
    void SetUp() override
    {
        // Disabled before the application is built, so the item is already drawn as disabled the
        // first time.
        TView::disableCommand(cmOff);
        FrameworkAppTest::SetUp();
    }

    void TearDown() override
    {
        FrameworkAppTest::TearDown();
        // The set of enabled commands is static, so the change would otherwise carry over into
        // later tests.
        TView::enableCommand(cmOff);
    }

    void run()
    {
        // Alt-X goes behind the steps already queued, so they all play before the loop ends. A
        // test therefore calls run() last.
        driver.key(kbAltX);
        app->run();
        expectScriptPlayed("the application");
    }
};

TEST_F(StatusLineTest, DrawsItemsWithTextBetweenBlanksAndHighlightsTheirTildeParts)
{
    driver.check([&] {
        EXPECT_EQ(driver.rowText(24), drawnItems + std::string(80 - drawnItems.size(), ' '));
        EXPECT_EQ(TProgram::statusLine->hint(0), std::string());
        for (int x = 0; x < 80; x++) {
            TColorAttr expected = normalAttr;
            // The parts between tildes: "F1" in columns 1 and 2, "Alt-X" in 10 to 14, "F2" in 22
            // and 23. A disabled item is dimmed as a whole, its blanks included.
            if ((x >= 1 && x <= 2) || (x >= 10 && x <= 14) || (x >= 22 && x <= 23))
                expected = shortcutAttr;
            else if (x >= 31 && x <= 35)
                expected = disabledAttr;
            EXPECT_EQ(driver.attrAt(x, 24), expected) << "column " << x;
        }
    });
    run();
}

using Script = std::function<void(THeadlessDriver&)>;

struct KeyCase {
    const char* description;
    ushort keyCode;
    ushort command; // 0: the key stays a key
};

// GoogleTest prints the description for a failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KeyCase& keyCase)
{
    return out << keyCase.description;
}

// The whole key code is compared, not just its scan code: 0x2D78 has the high byte of Alt-X but
// carries the character 'x' in the low byte, so it stays a key.
const KeyCase keyCases[] = {
    {"the key of a drawn item", kbF1, cmHelpish},
    {"the first of two items with the same key, though not drawn", kbF2, cmHidden},
    {"key code 0 matches the item of kbNoKey", kbNoKey, cmNoKeyItem},
    {"the key of a disabled command", kbF3, 0},
    {"a character with the scan code of Alt-X", 0x2D78, 0},
    {"Ctrl-X, which shares the scan code of Alt-X", kbCtrlX, 0},
    {"a key no item has", kbF9, 0},
};

class StatusKeyTest : public StatusLineTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StatusKeyTest, TurnsAKeyIntoTheCommandOfTheFirstItemWithExactlyItsCode)
{
    const KeyCase& keyCase = GetParam();
    driver.key(keyCase.keyCode).check([&] {
        // Both lists are checked each time, so a key that became a command must not also arrive as
        // a key, and the command must come exactly once.
        if (keyCase.command != 0) {
            EXPECT_EQ(app->commands, std::vector<ushort>{keyCase.command});
            EXPECT_TRUE(app->keys.empty());
        } else {
            EXPECT_TRUE(app->commands.empty());
            EXPECT_EQ(app->keys, std::vector<ushort>{keyCase.keyCode});
        }
    });
    run();
}

INSTANTIATE_TEST_SUITE_P(StatusLine, StatusKeyTest, ::testing::ValuesIn(keyCases));

// A key of a disabled command works once the command is enabled.
TEST_F(StatusLineTest, FollowsTheEnabledCommands)
{
    // The check runs inside the application's loop, after the line was first drawn with the item
    // disabled. The item must then change colour without being built again.
    driver.check([] { TView::enableCommand(cmOff); });
    driver.key(kbF3).check([&] {
        EXPECT_EQ(app->commands, std::vector<ushort>{cmOff});
        EXPECT_EQ(driver.attrAt(32, 24), normalAttr);
    });
    run();
}

struct ClickCase {
    const char* description;
    // Adds the mouse steps to the script; nothing is handled until the application runs.
    Script mouse;
    ushort command; // 0: nothing
};

std::ostream& operator<<(std::ostream& out, const ClickCase& clickCase)
{
    return out << clickCase.description;
}

// clang-format off
const ClickCase clickCases[] = {
    {"on an item's first blank", [](THeadlessDriver& d) { d.click({0, 24}); }, cmHelpish},
    {"on an item's last blank", [](THeadlessDriver& d) { d.click({8, 24}); }, cmHelpish},
    {"on the next item", [](THeadlessDriver& d) { d.click({9, 24}); }, cmQuit},
    {"on the item after one that is not drawn", [](THeadlessDriver& d) { d.click({25, 24}); }, cmSecond},
    {"on a disabled item", [](THeadlessDriver& d) { d.click({33, 24}); }, 0},
    {"past the items", [](THeadlessDriver& d) { d.click({36, 24}); }, 0},
    {"press on one item, release on another", [](THeadlessDriver& d) { d.mouseDown({4, 24}).mouseMove({25, 24}).mouseUp({25, 24}); }, cmSecond},
    {"press on an item, release off the line", [](THeadlessDriver& d) { d.mouseDown({4, 24}).mouseMove({4, 20}).mouseUp({4, 20}); }, 0},
};
// clang-format on

class StatusClickTest : public StatusLineTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StatusClickTest, IssuesTheCommandOfTheDrawnItemReleasedOn)
{
    const ClickCase& clickCase = GetParam();
    clickCase.mouse(driver);
    // This click ends the loop by itself. The Alt-X that run() adds would never be played, so the
    // script is checked for leftovers here instead.
    if (clickCase.command == cmQuit) {
        app->run();
        EXPECT_EQ(driver.pendingSteps(), 0u);
        return;
    }
    driver.check([&] {
        if (clickCase.command != 0)
            EXPECT_EQ(app->commands, std::vector<ushort>{clickCase.command});
        else
            EXPECT_TRUE(app->commands.empty());
    });
    run();
}

INSTANTIATE_TEST_SUITE_P(StatusLine, StatusClickTest, ::testing::ValuesIn(clickCases));

// While the button is down the item under the mouse shows pressed; afterwards it is drawn
// normally again.
TEST_F(StatusLineTest, PressedItemIsHighlightedUntilRelease)
{
    // The check runs while the button is held. Column 0 is the item's leading blank and lights up
    // with it; column 9 already belongs to the next item.
    driver.mouseDown({4, 24}).check([&] {
        EXPECT_EQ(driver.attrAt(0, 24), selectedAttr);
        EXPECT_EQ(driver.attrAt(1, 24), selectedShortcutAttr);
        EXPECT_EQ(driver.attrAt(5, 24), selectedAttr);
        EXPECT_EQ(driver.attrAt(9, 24), normalAttr);
    });
    // Moving with the button down shifts the highlight: the first item goes back to normal and
    // "Alt-X Exit" takes over, with column 12 in its shortcut part and column 16 in "Exit".
    driver.mouseMove({12, 24}).check([&] {
        EXPECT_EQ(driver.attrAt(5, 24), normalAttr);
        EXPECT_EQ(driver.attrAt(12, 24), selectedShortcutAttr);
        EXPECT_EQ(driver.attrAt(16, 24), selectedAttr);
    });
    driver.mouseMove({60, 24}).check([&] { EXPECT_EQ(driver.attrAt(16, 24), normalAttr); });
    // Column 60 is past the last item, so the release there issues no command although the press
    // was on an item.
    driver.mouseUp({60, 24}).check([&] {
        EXPECT_TRUE(app->commands.empty());
        EXPECT_EQ(driver.attrAt(5, 24), normalAttr);
    });
    run();
}

} // namespace
