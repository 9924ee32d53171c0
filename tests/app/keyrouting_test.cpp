// What Enter, Alt-E, Alt-X, F10 and the menus' own keys do at the desktop and in an open menu.
// The status line takes every key first, so Enter and Alt-E never reach an open menu as keys:
// the menu closes and their command goes on to the application.
#include "shellharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "common/zentravox.h"

namespace {

bool contains(const std::vector<ushort>& commands, ushort command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// Script steps played at the bare desktop.
using Keys = std::function<void(THeadlessDriver&)>;

struct DialogRoute {
    const char* description;
    Keys keys;
    ushort command;     // the command that reaches the application
    const char* dialog; // the title of the dialog it opens
};

std::ostream& operator<<(std::ostream& out, const DialogRoute& route)
{
    return out << route.description;
}

const ushort keyCodeZero = 0;
const ushort exitKeyCode = 0x0001;

// clang-format off
const DialogRoute dialogRoutes[] = {
    {"Enter at the desktop", [](THeadlessDriver& d) { d.key(kbEnter); }, cmLaunchProgram, launcherTitle},
    {"key code 0 at the desktop", [](THeadlessDriver& d) { d.key(keyCodeZero); }, cmLaunchProgram, launcherTitle},
    {"Alt-S at the desktop", [](THeadlessDriver& d) { d.key(kbAltS); }, cmLaunchProgram, launcherTitle},
    {"Alt-E at the desktop", [](THeadlessDriver& d) { d.key(kbAltE); }, cmEditConfig, managerTitle},
    {"Enter on Exit in the open first menu",
     [](THeadlessDriver& d) { d.key(kbAltL).key(kbDown).key(kbEnter); }, cmLaunchProgram, launcherTitle},
    {"Enter on About in the open Help menu",
     [](THeadlessDriver& d) { d.key(kbAltH).key(kbDown).key(kbEnter); }, cmLaunchProgram, launcherTitle},
    {"Enter on the active menu bar", [](THeadlessDriver& d) { d.key(kbF10).key(kbEnter); }, cmLaunchProgram, launcherTitle},
    {"Alt-E in the open first menu", [](THeadlessDriver& d) { d.key(kbAltL).key(kbAltE); }, cmEditConfig, managerTitle},
    {"Alt-E in the open Help menu", [](THeadlessDriver& d) { d.key(kbAltH).key(kbAltE); }, cmEditConfig, managerTitle},
    {"letter s in the open first menu", [](THeadlessDriver& d) { d.key(kbAltL).type("s"); }, cmLaunchProgram, launcherTitle},
    {"letter c in the open Help menu", [](THeadlessDriver& d) { d.key(kbAltH).type("c"); }, cmChangelog, changelogTitle},
    {"letter A in the open Help menu", [](THeadlessDriver& d) { d.key(kbAltH).type("A"); }, cmAbout, aboutTitle},
    {"Alt-S in the open Help menu", [](THeadlessDriver& d) { d.key(kbAltH).key(kbAltS); }, cmLaunchProgram, launcherTitle},
    {"click on Help, then on About...",
     [](THeadlessDriver& d) { d.click({23, 0}).click({24, 3}); }, cmAbout, aboutTitle},
    {"drag from the first menu's title to Show Launcher...",
     [](THeadlessDriver& d) { d.mouseDown({5, 0}).mouseMove({5, 1}).mouseMove({6, 2}).mouseUp({6, 2}); },
     cmLaunchProgram, launcherTitle},
    {"click on the status line's Enter Launch", [](THeadlessDriver& d) { d.click({5, 24}); }, cmLaunchProgram, launcherTitle},
    {"click on the status line's 0-9,a-z Hotkeys", [](THeadlessDriver& d) { d.click({20, 24}); }, cmLaunchProgram, launcherTitle},
    {"click on the status line with the first menu open",
     [](THeadlessDriver& d) { d.key(kbAltL).click({5, 24}); }, cmLaunchProgram, launcherTitle},
};
// clang-format on

class DialogRouteTest : public ShellTest, public ::testing::WithParamInterface<DialogRoute> {};

TEST_P(DialogRouteTest, OpensTheDialogWithEveryMenuClosed)
{
    const DialogRoute& route = GetParam();
    driver.key(kbEsc);
    route.keys(driver);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), route.dialog);
        ASSERT_FALSE(app->commandsReceived.empty());
        EXPECT_EQ(app->commandsReceived.back(), route.command);
        EXPECT_FALSE(contains(app->commandsReceived, cmQuit));
        EXPECT_EQ(driver.attrAt(2, 0), normalAttr) << "the menu bar is still active";
        EXPECT_EQ(driver.attrAt(22, 0), shortcutAttr) << "the menu bar is still active";
    });
    driver.key(kbEsc).check([&] {
        EXPECT_EQ(frontDialogTitle(), "");
        EXPECT_FALSE(contains(app->commandsLeft, route.command)) << "the command was not cleared";
    });
    driver.key(kbAltX);
    runProgram();
}

INSTANTIATE_TEST_SUITE_P(KeyRouting, DialogRouteTest, ::testing::ValuesIn(dialogRoutes));

struct QuitRoute {
    const char* description;
    Keys keys;
};

std::ostream& operator<<(std::ostream& out, const QuitRoute& route)
{
    return out << route.description;
}

// clang-format off
const QuitRoute quitRoutes[] = {
    {"Alt-X at the desktop", [](THeadlessDriver& d) { d.key(kbAltX); }},
    {"Alt-X in the open first menu", [](THeadlessDriver& d) { d.key(kbAltL).key(kbAltX); }},
    {"Alt-X on the active menu bar", [](THeadlessDriver& d) { d.key(kbF10).key(kbAltX); }},
    {"letter x in the open first menu", [](THeadlessDriver& d) { d.key(kbAltL).type("x"); }},
    {"Down twice from the bar, then x", [](THeadlessDriver& d) { d.key(kbF10).key(kbDown).key(kbDown).type("x"); }},
    {"click on the first menu, then on Exit", [](THeadlessDriver& d) { d.click({5, 0}).click({6, 4}); }},
    {"click on the status line's Alt-X Exit", [](THeadlessDriver& d) { d.click({36, 24}); }},
    // Exit carries a key code of its own, which no status item takes.
    {"Exit's key code 0x0001 at the desktop", [](THeadlessDriver& d) { d.key(exitKeyCode); }},
};
// clang-format on

class QuitRouteTest : public ShellTest, public ::testing::WithParamInterface<QuitRoute> {};

TEST_P(QuitRouteTest, EndsTheProgramWithoutFurtherInput)
{
    driver.key(kbEsc);
    GetParam().keys(driver);
    neverReached("the quit");
    runProgram();
    EXPECT_TRUE(contains(app->commandsReceived, cmQuit));
    EXPECT_FALSE(contains(app->commandsReceived, cmLaunchProgram));
}

INSTANTIATE_TEST_SUITE_P(KeyRouting, QuitRouteTest, ::testing::ValuesIn(quitRoutes));

TEST_F(ShellTest, F10AtTheDesktopActivatesTheMenuBarWithoutOpeningAMenu)
{
    driver.key(kbEsc).key(kbF10).check([&] {
        EXPECT_EQ(driver.attrAt(2, 0), selectedAttr);
        EXPECT_EQ(driver.attrAt(12, 0), selectedShortcutAttr);
        EXPECT_EQ(driver.text(0, 2, 22).find("Show Launcher"), std::string::npos);
    });
    driver.key(kbEsc).check([&] { EXPECT_EQ(driver.attrAt(2, 0), normalAttr); });
    driver.key(kbAltX);
    runProgram();
}

// F10 in an open menu stays with the menus: the box closes, the bar stays active.
TEST_F(ShellTest, F10InAnOpenMenuClosesTheBoxAndKeepsTheBarActive)
{
    driver.key(kbEsc).key(kbAltH).check(
        [&] { EXPECT_NE(driver.text(20, 2, 18).find("Changelog"), std::string::npos); });
    driver.key(kbF10).check([&] {
        EXPECT_EQ(driver.text(20, 2, 18).find("Changelog"), std::string::npos);
        EXPECT_EQ(driver.attrAt(23, 0), selectedAttr);
        EXPECT_FALSE(contains(app->commandsReceived, cmMenu));
    });
    driver.key(kbEsc).check([&] { EXPECT_EQ(driver.attrAt(23, 0), normalAttr); });
    driver.key(kbAltX);
    runProgram();
}

// Alt-L and Alt-H open their menus from the desktop, and from each other's open menu.
TEST_F(ShellTest, AltLAndAltHOpenTheTwoMenus)
{
    driver.key(kbEsc).key(kbAltL).check(
        [&] { EXPECT_NE(driver.text(0, 2, 22).find("Show Launcher..."), std::string::npos); });
    driver.key(kbAltH).check([&] {
        EXPECT_EQ(driver.text(0, 2, 22).find("Show Launcher..."), std::string::npos);
        EXPECT_NE(driver.text(20, 2, 18).find("Changelog..."), std::string::npos);
    });
    driver.key(kbAltL).check(
        [&] { EXPECT_NE(driver.text(0, 2, 22).find("Show Launcher..."), std::string::npos); });
    driver.key(kbEsc).check([&] {
        EXPECT_EQ(driver.text(0, 2, 22).find("Show Launcher..."), std::string::npos);
        EXPECT_EQ(frontDialogTitle(), "");
    });
    driver.key(kbAltX);
    runProgram();
    EXPECT_FALSE(contains(app->commandsReceived, cmLaunchProgram));
}

// A paste at the desktop and in an open menu issues no command and chooses no item: the status
// line's keys and the menus' letters are text when pasted.
TEST_F(ShellTest, APasteIsNoKeyOfTheStatusLineOrTheMenus)
{
    auto firstMenuOpen = [&] {
        return driver.text(0, 2, 22).find("Show Launcher...") != std::string::npos;
    };
    driver.key(kbEsc).paste("s\r\n\x1b").key(kbAltL).paste("sx\r\x1b").check([&] {
        EXPECT_TRUE(firstMenuOpen());
        EXPECT_EQ(app->commandsReceived.size(), 0u);
    });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// The separator is never chosen; a click outside the open menu closes it; the status line's
// items without text cannot be clicked, and the rest of the line does nothing.
TEST_F(ShellTest, ClicksThatChooseNothing)
{
    auto firstMenuOpen = [&] {
        return driver.text(0, 2, 22).find("Show Launcher...") != std::string::npos;
    };
    driver.key(kbEsc).click({5, 0}).check([&] { EXPECT_TRUE(firstMenuOpen()); });
    driver.click({6, 3}).check([&] { EXPECT_FALSE(firstMenuOpen()); });
    driver.key(kbAltL).click({40, 12}).check([&] { EXPECT_FALSE(firstMenuOpen()); });
    driver.click({50, 24}).click({79, 24}).check([&] {
        EXPECT_EQ(frontDialogTitle(), "");
        EXPECT_EQ(app->commandsReceived.size(), 0u);
    });
    driver.key(kbAltX);
    runProgram();
}

// The application acts on its four commands only; the others pass by it unchanged.
TEST_F(ShellTest, CommandsWithoutAnApplicationMeaningAreLeftAlone)
{
    const ushort others[] = {cmRefreshList, cmAddEntry, cmEditEntry, cmDeleteEntry, cmSaveConfig};
    driver.key(kbEsc);
    for (ushort command : others)
        driver.event(commandEvent(command));
    driver.check([&] {
        EXPECT_EQ(app->commandsLeft, std::vector<ushort>(std::begin(others), std::end(others)));
        EXPECT_EQ(frontDialogTitle(), "");
    });
    driver.key(kbAltX);
    runProgram();
}

} // namespace
