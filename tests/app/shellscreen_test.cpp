// The frame of the program on the screen: menu bar on the top row, status line on the bottom
// row, the launcher between them at start-up and the two menus as boxes below the bar.
#include "shellharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <string>

namespace {

std::string padded(const std::string& text, size_t width = 80)
{
    return text + std::string(width - text.size(), ' ');
}

std::string repeated(const std::string& glyph, int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += glyph;
    return text;
}

const std::string menuBarRowText = padded("  Zentravox Launcher  Help");
const std::string statusRowText = padded(" Enter Launch  0-9,a-z Hotkeys  Alt-X Exit ");

TEST_F(ShellTest, LauncherAtStartUpStandsBetweenMenuBarAndStatusLineBeforeRun)
{
    driver.check([&] {
        EXPECT_EQ(app, nullptr) << "the application is still being built, run() not yet called";
        EXPECT_EQ(frontDialogTitle(), launcherTitle);
        EXPECT_EQ(driver.rowText(0), menuBarRowText);
        EXPECT_EQ(driver.rowText(24), statusRowText);
        EXPECT_NE(driver.rowText(1).find(launcherTitle), std::string::npos) << driver.rowText(1);
    });
    driver.key(kbEsc).check([&] {
        EXPECT_TRUE(app->running);
        EXPECT_EQ(frontDialogTitle(), "");
        EXPECT_EQ(desktopRows(), repeated(repeated("\u2591", 80) + "\n", 23));
        EXPECT_EQ(driver.rowText(0), menuBarRowText);
        EXPECT_EQ(driver.rowText(24), statusRowText);
    });
    driver.key(kbAltX);
    runProgram();
}

// The parts between tildes are highlighted; the items without text take no room.
TEST_F(ShellTest, HighlightedPartsOfMenuBarAndStatusLine)
{
    driver.key(kbEsc).check([&] {
        for (int x = 0; x < 80; x++) {
            bool shortcut = x == 12 || x == 22; // the L of Launcher, the H of Help
            EXPECT_EQ(driver.attrAt(x, 0), shortcut ? shortcutAttr : normalAttr)
                << "bar column " << x;
        }
        for (int x = 0; x < 80; x++) {
            bool shortcut = (x >= 1 && x <= 5) || (x >= 15 && x <= 21) || (x >= 32 && x <= 36);
            EXPECT_EQ(driver.attrAt(x, 24), shortcut ? shortcutAttr : normalAttr)
                << "status column " << x;
        }
    });
    driver.key(kbAltX);
    runProgram();
}

// The item without text in the first menu is a line across the box, joined to its frame; the
// key text of "Exit" stands right-aligned.
TEST_F(ShellTest, FirstMenuShowsItsSeparatorAndKeyText)
{
    driver.key(kbEsc).key(kbAltL).check([&] {
        EXPECT_EQ(driver.text(0, 1, 22), " \u250c" + repeated("\u2500", 18) + "\u2510 ");
        EXPECT_EQ(driver.text(0, 2, 22), " \u2502 Show Launcher... \u2502 ");
        EXPECT_EQ(driver.text(0, 3, 22), " \u251c" + repeated("\u2500", 18) + "\u2524 ");
        EXPECT_EQ(driver.text(0, 4, 22), " \u2502 Exit       Alt-X \u2502 ");
        EXPECT_EQ(driver.text(0, 5, 22), " \u2514" + repeated("\u2500", 18) + "\u2518 ");
        // The first item is highlighted, its letter S in the highlight's shortcut colour.
        EXPECT_EQ(driver.attrAt(3, 2), selectedShortcutAttr);
        EXPECT_EQ(driver.attrAt(4, 2), selectedAttr);
        EXPECT_EQ(driver.attrAt(5, 4), normalAttr);
        EXPECT_EQ(driver.attrAt(4, 4), shortcutAttr) << "the x of Exit";
        EXPECT_EQ(driver.attrAt(5, 3), normalAttr);
        // The bar shows the open menu's title highlighted.
        EXPECT_EQ(driver.attrAt(2, 0), selectedAttr);
    });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

TEST_F(ShellTest, HelpMenuOpensBelowItsTitle)
{
    driver.key(kbEsc).key(kbAltH).check([&] {
        EXPECT_EQ(driver.text(20, 1, 18), " \u250c" + repeated("\u2500", 14) + "\u2510 ");
        EXPECT_EQ(driver.text(20, 2, 18), " \u2502 Changelog... \u2502 ");
        EXPECT_EQ(driver.text(20, 3, 18), " \u2502 About...     \u2502 ");
        EXPECT_EQ(driver.text(20, 4, 18), " \u2514" + repeated("\u2500", 14) + "\u2518 ");
        EXPECT_EQ(driver.attrAt(22, 0), selectedShortcutAttr);
    });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

// Up and Down pass over the separator: it is never highlighted.
TEST_F(ShellTest, ArrowKeysPassOverTheSeparator)
{
    auto highlightedRow = [&] {
        for (int y = 2; y <= 4; y++) {
            if (driver.attrAt(5, y) == selectedAttr)
                return y;
        }
        return -1;
    };
    driver.key(kbEsc).key(kbAltL);
    driver.key(kbDown).check([&] { EXPECT_EQ(highlightedRow(), 4); });
    driver.key(kbDown).check([&] { EXPECT_EQ(highlightedRow(), 2); });
    driver.key(kbUp).check([&] { EXPECT_EQ(highlightedRow(), 4); });
    driver.key(kbUp).check([&] { EXPECT_EQ(highlightedRow(), 2); });
    driver.key(kbEsc).key(kbAltX);
    runProgram();
}

} // namespace
