// Menu tree, menu bar and menu boxes in the headless driver: separators, key texts, the choice
// of items by Alt-letter, highlighted letter, arrow keys, hot keys and mouse, disabled commands,
// and commands that arrive while a menu is open.
#include <gtest/gtest.h>

#define Uses_TApplication
#define Uses_TKeys
#define Uses_TMenuBar
#define Uses_TMenuItem
#define Uses_TStatusLine
#define Uses_TSubMenu
#include <tvision/tv.h>
#include <tvision/theadless.h>
#include <tvision/tplatform.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/frameworkapp.h"

namespace {

// The values differ so that a recorded command identifies its item. cmGreyed must stay below 256,
// because Turbo Vision can disable only commands 0 to 255.
const ushort cmOpenFile = 200, cmGreyed = 201, cmSaveAs = 202, cmNextWindow = 203, cmDeep = 204,
             cmUnderSeparator = 205, cmInjected = 206;

// The high hex digit is the background and the low one the foreground. Highlighting changes only
// the background, so 0x74 becomes 0x24 and a disabled item can still be told apart while selected.
const TColorAttr normalAttr = 0x70, disabledAttr = 0x78, shortcutAttr = 0x74;
const TColorAttr selectedAttr = 0x20, selectedDisabledAttr = 0x28, selectedShortcutAttr = 0x24;

// File: Open (F3), a separator that holds a command and a key, Greyed (F4, its command
// disabled), Save as, and the submenu More with Deep (F7). Window: Next (F6).
TMenuBar* testMenuBar(TRect r)
{
    // The bar takes just the top row of the rectangle it is given. In the chain below, plus adds
    // an item to the submenu named last before it, and a TSubMenu starts the next title, so the
    // order of the terms decides which item belongs where.
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, *new TSubMenu("~F~ile", kbAltF) +
               *new TMenuItem("~O~pen", cmOpenFile, kbF3, hcNoContext, "F3") +
               *new TMenuItem(nullptr, cmUnderSeparator, kbF5, hcNoContext) +
               *new TMenuItem("~G~reyed", cmGreyed, kbF4, hcNoContext, "F4") +
               *new TMenuItem("~S~ave as", cmSaveAs, kbNoKey, hcNoContext) +
               *new TMenuItem("~M~ore", kbNoKey,
                              new TMenu(*new TMenuItem("~D~eep", cmDeep, kbF7, hcNoContext)),
                              hcNoContext) +
               *new TSubMenu("~W~indow", kbAltW) +
               *new TMenuItem("~N~ext", cmNextWindow, kbF6, hcNoContext, "F6"));
}

// Only what ends the program and activates the bar: every other key reaches the menus.
TStatusLine* testStatusLine(TRect r)
{
    // Keeps only the bottom row. The items have no text, so they draw nothing and serve purely to
    // turn keys into commands.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem(nullptr, kbAltX, cmQuit) +
                                  *new TStatusItem(nullptr, kbF10, cmMenu));
}

class TMenuTestApp : public TApplication {
public:
    // TProgInit is a virtual base, so this most derived class has to initialise it. The three
    // functions create the status line, the menu bar and the desktop.
    TMenuTestApp() : TProgInit(&testStatusLine, &testMenuBar, &TProgram::initDeskTop) {}

    void handleEvent(TEvent& event) override
    {
        // Recorded before the base class sees the event, since it may clear what it handles. Quit
        // and cmMenu are left out so that an empty list means no menu item was chosen, even after
        // the closing Alt-X.
        if (event.what == evCommand && event.message.command != cmQuit &&
            event.message.command != cmMenu)
            chosen.push_back(event.message.command);
        TApplication::handleEvent(event);
    }

    // The commands that reached the application, but for quitting and cmMenu.
    std::vector<ushort> chosen;
};

// Fixture for tests that first queue keys, mouse actions and checks on the driver and then play
// them with run(). The checks execute inside the event loop, so whatever their lambdas capture by
// reference must live until run() returns.
class MenuTest : public FrameworkAppTest<TMenuTestApp> {
protected:
    void SetUp() override
    {
        // Must come before the application is built: a menu item takes its disabled flag from the
        // command's state when it is constructed, and some tests look at the items without running
        // the event loop.
        TView::disableCommand(cmGreyed);
        FrameworkAppTest::SetUp();
    }

    void TearDown() override
    {
        FrameworkAppTest::TearDown();
        // The set of enabled commands is static and outlives the application, so without this the
        // disabled command would carry over into later tests.
        TView::enableCommand(cmGreyed);
    }

    // Plays the script, then Alt-X, through the application's event loop.
    void run()
    {
        // Steps play in the order they were queued, so a test must add all of its own before
        // calling run(); anything queued after this key would come after the quit.
        driver.key(kbAltX);
        app->run();
        expectScriptPlayed("the application");
    }

    // Judges by the screen: the first item of the File box starts at column 3 of row 2. An open
    // Window box leaves that spot uncovered.
    bool fileMenuOpen() const { return driver.text(3, 2, 4) == "Open"; }
    // The Window box starts further right, with its first item at column 9. When the File box is
    // open instead, these cells show blanks and "F3", so the two tests do not confuse the boxes.
    bool windowMenuOpen() const { return driver.text(9, 2, 4) == "Next"; }
};

// The glyph is a string because a line-drawing character takes several bytes in UTF-8. The count
// is in glyphs, so 12 of them fill 12 screen cells but 36 bytes; a count of zero or less gives an
// empty string.
std::string repeated(const std::string& glyph, int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += glyph;
    return text;
}

TEST_F(MenuTest, PlusChainsSubmenusAndTheirItems)
{
    TMenu* menu = TProgram::menuBar->menu;
    ASSERT_NE(menu, nullptr);
    TMenuItem* file = menu->items;
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->name, "~F~ile");
    // A title opens a submenu and sends no command of its own, which the zero stands for.
    EXPECT_EQ(file->command, 0);
    EXPECT_EQ(file->keyCode, kbAltF);
    ASSERT_NE(file->next, nullptr);
    EXPECT_STREQ(file->next->name, "~W~indow");
    EXPECT_EQ(file->next->next, nullptr);

    std::vector<std::string> names;
    for (TMenuItem* item = file->subMenu->items; item != nullptr; item = item->next)
        names.push_back(item->name != nullptr ? item->name : "(separator)");
    EXPECT_EQ(names, (std::vector<std::string>{"~O~pen", "(separator)", "~G~reyed", "~S~ave as",
                                               "~M~ore"}));
    // The default item is the one highlighted when the box opens; it starts as the first and later
    // follows the user's choice.
    EXPECT_EQ(file->subMenu->deflt, file->subMenu->items);

    TMenuItem* open = file->subMenu->items;
    EXPECT_STREQ(open->param, "F3");
    EXPECT_FALSE(open->disabled);
    EXPECT_TRUE(open->next->next->disabled) << "Greyed, whose command is disabled";
    EXPECT_EQ(open->next->next->next->param, nullptr) << "Save as has no key text";
}

TEST_F(MenuTest, HotKeyAndFindItemSkipSeparatorsDisabledItemsAndNoKey)
{
    TMenuBar* bar = TProgram::menuBar;
    TMenuItem* deep = bar->hotKey(kbF7);
    ASSERT_NE(deep, nullptr) << "hot keys are found in nested submenus";
    EXPECT_EQ(deep->command, cmDeep);
    EXPECT_EQ(bar->hotKey(kbF3)->command, cmOpenFile);
    // The separator was given both a key and a command on purpose, so this fails if the search
    // looks only at those and ignores the missing name.
    EXPECT_EQ(bar->hotKey(kbF5), nullptr) << "a separator's key never matches";
    EXPECT_EQ(bar->hotKey(kbF4), nullptr) << "a disabled item's key never matches";
    // Save as and More both carry kbNoKey, so a plain comparison of key codes would wrongly find
    // one of them.
    EXPECT_EQ(bar->hotKey(kbNoKey), nullptr);

    // Letters match in either case: the names highlight a capital W and F, while the search here
    // uses one small and one capital letter.
    EXPECT_STREQ(bar->findItem('w')->name, "~W~indow");
    EXPECT_STREQ(bar->findItem('F')->name, "~F~ile");
    EXPECT_EQ(bar->findItem('i'), nullptr) << "only the highlighted letter counts";
    EXPECT_EQ(bar->findItem(0), nullptr);
}

TEST_F(MenuTest, BoxDrawsSeparatorKeyTextsArrowAndColours)
{
    driver.key(kbAltF).key(kbDown).check([&] {
        // The box is 14 cells wide between one blank column on each side: 12 cells of line and two
        // corners. The longest row, Greyed with F4, determines how the key texts line up.
        const std::string line = repeated("\u2500", 12);
        EXPECT_EQ(driver.text(0, 1, 16), " \u250c" + line + "\u2510 ");
        EXPECT_EQ(driver.text(0, 2, 16), " \u2502 Open    F3 \u2502 ");
        EXPECT_EQ(driver.text(0, 3, 16), " \u251c" + line + "\u2524 ");
        EXPECT_EQ(driver.text(0, 4, 16), " \u2502 Greyed  F4 \u2502 ");
        EXPECT_EQ(driver.text(0, 5, 16), " \u2502 Save as    \u2502 ");
        EXPECT_EQ(driver.text(0, 6, 16), " \u2502 More     \u25ba \u2502 ");
        EXPECT_EQ(driver.text(0, 7, 16), " \u2514" + line + "\u2518 ");

        // Down went from Open over the separator to Greyed: highlighted, but in the disabled
        // highlight; Open is back to normal with its shortcut letter.
        EXPECT_EQ(driver.attrAt(5, 4), selectedDisabledAttr);
        // Column 3 holds the highlighted letter of each item and column 5 an ordinary one. Column
        // 12 lies in the key text, which has no colour of its own.
        EXPECT_EQ(driver.attrAt(3, 2), shortcutAttr);
        EXPECT_EQ(driver.attrAt(5, 2), normalAttr);
        EXPECT_EQ(driver.attrAt(12, 2), normalAttr);
        EXPECT_EQ(driver.attrAt(5, 3), normalAttr);
        EXPECT_EQ(driver.attrAt(1, 4), normalAttr) << "the frame keeps the normal colour";
    });
    // A second Down leaves Greyed for Save as, so row 4 shows the plain disabled colour and row 5
    // the highlight.
    driver.key(kbDown).check([&] {
        EXPECT_EQ(driver.attrAt(5, 4), disabledAttr);
        EXPECT_EQ(driver.attrAt(3, 4), disabledAttr) << "a disabled item has no shortcut colour";
        EXPECT_EQ(driver.attrAt(3, 5), selectedShortcutAttr);
        EXPECT_EQ(driver.attrAt(5, 5), selectedAttr);
    });
    driver.key(kbEsc);
    run();
}

TEST_F(MenuTest, BarDrawsItemsWithBlanksAndHighlightsTheOpenOne)
{
    driver.check([&] {
        // Each title has one blank on either side that belongs to it: File covers columns 1 to 6
        // and Window 7 to 14.
        EXPECT_EQ(driver.text(0, 0, 16), "  File  Window  ");
        EXPECT_EQ(driver.attrAt(2, 0), shortcutAttr);
        EXPECT_EQ(driver.attrAt(3, 0), normalAttr);
        EXPECT_EQ(driver.attrAt(8, 0), shortcutAttr);
    });
    driver.key(kbAltW).check([&] {
        // Both blanks of Window are highlighted with it, while columns 6 and 15, just outside,
        // keep the normal colour.
        EXPECT_EQ(driver.attrAt(7, 0), selectedAttr);
        EXPECT_EQ(driver.attrAt(8, 0), selectedShortcutAttr);
        EXPECT_EQ(driver.attrAt(14, 0), selectedAttr);
        EXPECT_EQ(driver.attrAt(6, 0), normalAttr);
        EXPECT_EQ(driver.attrAt(15, 0), normalAttr);
        EXPECT_EQ(driver.text(6, 2, 14), " \u2502 Next  F6 \u2502 ");
    });
    driver.key(kbEsc).check([&] { EXPECT_EQ(driver.attrAt(8, 0), shortcutAttr); });
    run();
}

using Script = std::function<void(THeadlessDriver&)>;

// One way to choose an item and the single command it must produce. In the mouse cases, row 0 is
// the bar, and in the File box row 5 is Save as and row 6 is More, whose own box shows Deep at row
// 8. For the arrow keys, the File box opens on Open, so Down goes to Greyed, a second Down to Save
// as, and Up from Open wraps to More.
struct Choice {
    const char* description;
    Script keys;
    ushort command;
};

// GoogleTest prints a parameter through this operator, so a failure shows the description instead
// of raw bytes. It has to be in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const Choice& choice)
{
    return out << choice.description;
}

// clang-format off
const Choice choices[] = {
    {"highlighted letter", [](THeadlessDriver& d) { d.key(kbAltF).type("o"); }, cmOpenFile},
    {"highlighted letter in upper case", [](THeadlessDriver& d) { d.key(kbAltF).type("S"); }, cmSaveAs},
    {"Alt-letter opens the other menu", [](THeadlessDriver& d) { d.key(kbAltW).type("n"); }, cmNextWindow},
    {"Alt-letter in an open box", [](THeadlessDriver& d) { d.key(kbAltF).key(kbAltW).type("n"); }, cmNextWindow},
    {"letters through a submenu", [](THeadlessDriver& d) { d.key(kbAltF).type("m").type("d"); }, cmDeep},
    {"Down past separator and disabled item", [](THeadlessDriver& d) { d.key(kbAltF).key(kbDown).key(kbDown).key(kbEnter); }, cmSaveAs},
    {"Up wraps to the submenu", [](THeadlessDriver& d) { d.key(kbAltF).key(kbUp).key(kbEnter).key(kbEnter); }, cmDeep},
    {"End, then Home", [](THeadlessDriver& d) { d.key(kbAltF).key(kbEnd).key(kbHome).key(kbEnter); }, cmOpenFile},
    {"Right moves to the next menu", [](THeadlessDriver& d) { d.key(kbAltF).key(kbRight).key(kbEnter); }, cmNextWindow},
    {"Left wraps to the last menu", [](THeadlessDriver& d) { d.key(kbAltF).key(kbLeft).key(kbEnter); }, cmNextWindow},
    {"F10, Right, Down", [](THeadlessDriver& d) { d.key(kbF10).key(kbRight).key(kbDown).key(kbEnter); }, cmNextWindow},
    {"F10, Enter opens the first menu", [](THeadlessDriver& d) { d.key(kbF10).key(kbEnter).key(kbEnter); }, cmOpenFile},
    {"hot key with the menus closed", [](THeadlessDriver& d) { d.key(kbF3); }, cmOpenFile},
    {"hot key of a nested submenu", [](THeadlessDriver& d) { d.key(kbF7); }, cmDeep},
    {"hot key in an open menu", [](THeadlessDriver& d) { d.key(kbAltF).key(kbF6); }, cmNextWindow},
    {"click on the bar, click on an item", [](THeadlessDriver& d) { d.click({3, 0}).click({5, 5}); }, cmSaveAs},
    {"drag from the bar to an item", [](THeadlessDriver& d) { d.mouseDown({9, 0}).mouseMove({9, 1}).mouseMove({10, 2}).mouseUp({10, 2}); }, cmNextWindow},
    {"drag across the bar into the other menu", [](THeadlessDriver& d) { d.mouseDown({3, 0}).mouseMove({9, 0}).mouseMove({9, 2}).mouseUp({9, 2}); }, cmNextWindow},
    {"click on another menu's title while one is open", [](THeadlessDriver& d) { d.key(kbAltF).click({9, 0}).click({9, 2}); }, cmNextWindow},
    {"click through a submenu", [](THeadlessDriver& d) { d.click({3, 0}).click({5, 6}).click({5, 8}); }, cmDeep},
};
// clang-format on

class MenuChoiceTest : public MenuTest, public ::testing::WithParamInterface<Choice> {};

// Runs once per entry of choices. The check is queued after the keys, so it sees the screen when
// the choice has been carried out and before run() ends the program.
TEST_P(MenuChoiceTest, ChoosesTheItemAndClosesEveryMenu)
{
    GetParam().keys(driver);
    driver.check([&] {
        // Compares the whole list, so a command delivered twice, or a second one beside it, fails
        // as well.
        EXPECT_EQ(app->chosen, std::vector<ushort>{GetParam().command});
        EXPECT_FALSE(fileMenuOpen());
        EXPECT_FALSE(windowMenuOpen());
        // Columns 3 and 9 are ordinary letters of File and Window; either would have the selected
        // background if its title were still active.
        EXPECT_EQ(driver.attrAt(3, 0), normalAttr) << "the bar is still active";
        EXPECT_EQ(driver.attrAt(9, 0), normalAttr) << "the bar is still active";
    });
    run();
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuChoiceTest, ::testing::ValuesIn(choices));

// Input that must not produce a command. The flag tells the two outcomes apart: a disabled item or
// an unknown letter leaves the File box open, while Esc or a click elsewhere closes it.
struct NonChoice {
    const char* description;
    Script keys;
    bool fileMenuStaysOpen;
};

std::ostream& operator<<(std::ostream& out, const NonChoice& choice)
{
    return out << choice.description;
}

// clang-format off
const NonChoice nonChoices[] = {
    {"the separator's key", [](THeadlessDriver& d) { d.key(kbF5); }, false},
    {"a disabled item's key", [](THeadlessDriver& d) { d.key(kbF4); }, false},
    {"a disabled item's letter", [](THeadlessDriver& d) { d.key(kbAltF).type("g"); }, true},
    {"Enter on a disabled item", [](THeadlessDriver& d) { d.key(kbAltF).key(kbDown).key(kbEnter); }, true},
    {"a click on a disabled item", [](THeadlessDriver& d) { d.click({3, 0}).click({5, 4}); }, true},
    {"a letter no item has", [](THeadlessDriver& d) { d.key(kbAltF).type("q"); }, true},
    {"Esc", [](THeadlessDriver& d) { d.key(kbAltF).key(kbEsc); }, false},
    {"a click on the separator", [](THeadlessDriver& d) { d.click({3, 0}).click({5, 3}); }, false},
    {"a click outside the menus", [](THeadlessDriver& d) { d.key(kbAltF).click({40, 12}); }, false},
    {"a click on the bar's empty part", [](THeadlessDriver& d) { d.click({40, 0}); }, false},
    {"release outside after a press on the bar", [](THeadlessDriver& d) { d.mouseDown({3, 0}).mouseMove({40, 12}).mouseUp({40, 12}); }, true},
};
// clang-format on

class MenuNonChoiceTest : public MenuTest, public ::testing::WithParamInterface<NonChoice> {};

TEST_P(MenuNonChoiceTest, ChoosesNothing)
{
    GetParam().keys(driver);
    driver.check([&] {
        EXPECT_EQ(app->chosen, std::vector<ushort>{});
        EXPECT_EQ(fileMenuOpen(), GetParam().fileMenuStaysOpen);
    });
    // This is decided while the script is still being written, before any key has played, so it
    // goes by the expected state and cannot ask the screen. The Esc closes a box that is meant to
    // be open, and the check after it covers both outcomes.
    if (GetParam().fileMenuStaysOpen)
        driver.key(kbEsc);
    driver.check([&] { EXPECT_FALSE(fileMenuOpen()); });
    run();
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuNonChoiceTest, ::testing::ValuesIn(nonChoices));

// A command that arrives while menus are open (from the status line, say) closes them all and
// goes on to the application.
TEST_F(MenuTest, CommandWhileOpenClosesTheMenusAndIsPassedOn)
{
    // Built by hand because no key or menu item sends cmInjected, so finding it in the chosen list
    // shows that this very event came through.
    TEvent injected{};
    injected.what = evCommand;
    injected.message.command = cmInjected;
    injected.message.infoPtr = nullptr;
    // Two boxes are open at this point, File and the one of More, so the next check also covers
    // closing nested menus.
    driver.key(kbAltF).type("m").check([&] { EXPECT_EQ(driver.text(5, 8, 4), "Deep"); });
    driver.event(injected).check([&] {
        EXPECT_EQ(app->chosen, std::vector<ushort>{cmInjected});
        EXPECT_FALSE(fileMenuOpen());
        EXPECT_NE(driver.text(5, 8, 4), "Deep");
        EXPECT_EQ(driver.attrAt(3, 0), normalAttr);
    });
    run();
}

TEST_F(MenuTest, QuitWhileOpenEndsTheProgram)
{
    // Does not use run(), which would queue a second Alt-X. The first one already ends the program
    // from within the open menu, and the extra key would remain in the script.
    driver.key(kbAltF).key(kbAltX);
    app->run();
    // Nothing left over means that the loop ended on the Alt-X and not before it.
    EXPECT_EQ(driver.pendingSteps(), 0u);
    EXPECT_TRUE(app->chosen.empty());
}

// cmMenu in an open box closes the box; the bar stays active, and Esc leaves it.
TEST_F(MenuTest, MenuCommandInABoxKeepsTheBarActive)
{
    // F10 becomes cmMenu through the status line. The box goes away but the Window title keeps its
    // highlight, which is how the test sees that the bar is still active.
    driver.key(kbAltW).key(kbF10).check([&] {
        EXPECT_FALSE(windowMenuOpen());
        EXPECT_EQ(driver.attrAt(9, 0), selectedAttr);
    });
    driver.key(kbEsc).check([&] { EXPECT_EQ(driver.attrAt(9, 0), normalAttr); });
    run();
    EXPECT_TRUE(app->chosen.empty());
}

// The menu follows the enabled commands: once cmGreyed is enabled, its item draws normally and
// can be chosen.
TEST_F(MenuTest, EnablingACommandEnablesItsItem)
{
    // Enabling is itself a step of the script, so it happens with the application already running
    // and the item built as disabled. The menu has to pick up the change before the next key opens
    // it.
    driver.check([] { TView::enableCommand(cmGreyed); });
    driver.key(kbAltF).check([&] { EXPECT_EQ(driver.attrAt(5, 4), normalAttr); });
    driver.type("g");
    driver.key(kbF4).check([&] {
        // One entry comes from the letter g in the open box and the other from F4 with the menus
        // closed, so both ways to the item must work again.
        EXPECT_EQ(app->chosen, (std::vector<ushort>{cmGreyed, cmGreyed}));
    });
    run();
}

// Esc in a submenu's box closes that box only; in a box below the bar it closes every menu.
TEST_F(MenuTest, EscClosesTheSubmenuFirst)
{
    // Reads the screen each time it is called, so the same lambda serves before and after Esc.
    // Deep is the only item in the box of More, at column 5 of row 8.
    auto deepShown = [&] { return driver.text(5, 8, 4) == "Deep"; };
    driver.key(kbAltF).type("m").check([&] { EXPECT_TRUE(deepShown()); });
    driver.key(kbEsc).check([&] {
        EXPECT_FALSE(deepShown());
        EXPECT_TRUE(fileMenuOpen());
    });
    driver.key(kbEsc).check([&] {
        EXPECT_FALSE(fileMenuOpen());
        EXPECT_EQ(driver.attrAt(3, 0), normalAttr);
    });
    run();
    EXPECT_TRUE(app->chosen.empty());
}

// The last item chosen in a box is highlighted when it opens again.
TEST_F(MenuTest, BoxReopensOnTheItemLastChosen)
{
    // The first opening sets the starting point: without it, a box that always opened on Save as
    // would pass the later check.
    driver.key(kbAltF).check(
        [&] { EXPECT_EQ(driver.attrAt(5, 2), selectedAttr) << "Open, the first item"; });
    driver.type("s");
    driver.key(kbAltF).check([&] {
        // Save as is on row 5 and was chosen by its letter, not reached with the arrows, so the
        // choice alone is enough to be remembered. Open, on row 2, must have lost the highlight.
        EXPECT_EQ(driver.attrAt(5, 5), selectedAttr);
        EXPECT_EQ(driver.attrAt(5, 2), normalAttr);
    });
    driver.key(kbEsc);
    run();
}

} // namespace
