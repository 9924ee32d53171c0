/*
 * Runs the application on a headless screen: how it stacks its parts, picks its palette, ends
 * modal groups, drags, tiles, suspends and waits for events. Calls such as execView, dragView and
 * getEvent take their input from the driver's script while they run, so the steps are queued
 * before the call. Mouse points are screen cells, whereas view bounds count from the desktop,
 * whose row 0 is screen row 1. Some tests change static state of TProgram and set it back.
 */
#include "tvision_core/coreharness.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class ProgramTest : public CoreTest {
protected:
    TDeskTop& desk() { return *TProgram::deskTop; }

    TEvent pressAt(TPoint where)
    {
        // This event is handed straight to dragView() as the press that began the drag; it is not
        // a script step, so the script starts with the first move.
        TEvent e;
        e.what = evMouseDown;
        e.mouse = MouseEventType{where, 0, 0, mbLeftButton, 0};
        return e;
    }
};

TEST_F(ProgramTest, TheFrameworkBuildsDesktopStatusLineAndMenuBarInThatOrder)
{
    // Each is inserted in front of the one before.
    EXPECT_EQ(app->first(), static_cast<TView*>(TProgram::menuBar));
    EXPECT_EQ(app->first()->next, static_cast<TView*>(TProgram::statusLine));
    EXPECT_EQ(app->last, static_cast<TView*>(TProgram::deskTop));
    EXPECT_EQ(static_cast<TView*>(TProgram::menuBar)->getBounds(), TRect(0, 0, 80, 1));
    EXPECT_EQ(static_cast<TView*>(TProgram::statusLine)->getBounds(), TRect(0, 24, 80, 25));
    EXPECT_EQ(app->current, static_cast<TView*>(TProgram::deskTop));
    EXPECT_TRUE(app->getState(sfModal | sfFocused | sfExposed));
}

TEST_F(ProgramTest, TheStandardPaletteGivesTheDesktopAndMenuColours)
{
    TPalette& p = app->getPalette();
    // Entry 0 holds the length, so colours are counted from 1.
    EXPECT_EQ(p[0], cpAppColorLength);
    EXPECT_EQ(p[1], 0x71);  // desktop
    EXPECT_EQ(p[2], 0x70);  // menu text
    EXPECT_EQ(p[3], 0x78);  // disabled menu text
    EXPECT_EQ(p[4], 0x74);  // menu shortcut
    EXPECT_EQ(p[5], 0x20);  // selected menu item
    EXPECT_EQ(p[32], 0x70); // gray dialog frame
}

TEST_F(ProgramTest, AMonochromeScreenUsesItsPaletteAndNoShadows)
{
    app->setScreenMode(0x07);
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(shadowSize, (TPoint{0, 0}));
    EXPECT_EQ(app->getPalette()[1], 0x70);
    EXPECT_EQ(attr(5, 5), 0x70);
    app->setScreenMode(0x02);
    EXPECT_EQ(TProgram::appPalette, apBlackWhite);
    app->setScreenMode(0x03);
    EXPECT_EQ(TProgram::appPalette, apColor);
    EXPECT_EQ(shadowSize, (TPoint{2, 1}));
    EXPECT_EQ(attr(5, 5), 0x71);
}

TEST_F(ProgramTest, AViewInsideAModalGroupEndsIt)
{
    class Ender : public Probe {
    public:
        // Keys go to the group's current subview, and only a selectable one can become that.
        Ender() : Probe(TRect(0, 0, 2, 2), "ender") { options |= ofSelectable; }
        void handleEvent(TEvent& event) override
        {
            if (event.what == evKeyDown && event.keyDown.keyCode == kbF3) {
                // The call climbs from the view to the modal group around it, whose execute() then
                // ends, and execView() returns cmProbe.
                endModal(cmProbe);
                clearEvent(event);
            }
        }
    };
    TGroup* g = new TGroup(TRect(5, 5, 20, 10));
    g->insert(new Ender);
    driver.key(kbF3);
    EXPECT_EQ(desk().execView(g), cmProbe);
    // execView() inserted the group only for the run and took it out again, so the test still owns
    // it.
    TObject::destroy(g);
}

TEST_F(ProgramTest, DraggingWithTheMouseMovesTheViewWithinTheLimits)
{
    Probe* p = new Probe(TRect(10, 5, 20, 8), "drag", nullptr, 'D', 0x1F);
    desk().insert(p);
    TRect limits = desk().getExtent();
    // Pressed on the view's top left cell (screen row 6), moved by (+5, +2), then far out.
    TEvent down = pressAt({10, 6});
    driver.mouseMove({15, 8}).check([&] { EXPECT_EQ(p->getBounds(), TRect(15, 7, 25, 10)); });
    // dmLimitAll keeps the whole view inside the limits, so the far move stops at (0, 0) with the
    // size of 10 x 3 unchanged.
    driver.mouseMove({-30, -30}).mouseUp({-30, -30});
    p->dragView(down, dmDragMove | dmLimitAll, limits, {1, 1}, {80, 25});
    EXPECT_EQ(p->getBounds(), TRect(0, 0, 10, 3));
    EXPECT_FALSE(p->getState(sfDragging));
    EXPECT_EQ(ch(0, 1), uint32_t('D'));
    EXPECT_EQ(ch(15, 8), 0x2591u);
}

TEST_F(ProgramTest, DraggingWithTheMouseCanResize)
{
    Probe* p = new Probe(TRect(10, 5, 20, 8), "grow");
    desk().insert(p);
    TRect limits = desk().getExtent();
    // (19, 8) is the view's bottom right cell on the screen. Moving by +5, +2 turns 10 x 3 into 15
    // x 5; the second drag pulls past the top left corner and stops at the minimum of 4 x 2.
    TEvent down = pressAt({19, 8});
    driver.mouseMove({24, 10}).mouseUp({24, 10});
    p->dragView(down, dmDragGrow, limits, {4, 2}, {30, 6});
    EXPECT_EQ(p->getBounds(), TRect(10, 5, 25, 10));
    down = pressAt({24, 10});
    driver.mouseMove({0, 0}).mouseUp({0, 0});
    p->dragView(down, dmDragGrow, limits, {4, 2}, {30, 6});
    EXPECT_EQ(p->getBounds(), TRect(10, 5, 14, 7));
}

struct KeyDragCase {
    const char* name;
    TRect start;
    ushort mode;
    std::vector<std::pair<ushort, ushort>> keys; // key code and shift state
    TRect end;
};
void PrintTo(const KeyDragCase& c, std::ostream* os)
{
    *os << c.name;
}

const ushort moveOrGrow = dmDragMove | dmDragGrow | dmLimitAll;

const KeyDragCase keyDragCases[] = {
    {"ArrowsMoveUntilEnter",
     TRect(10, 5, 20, 8),
     moveOrGrow,
     {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}},
     TRect(12, 6, 22, 9)},
    {"ShiftedArrowsGrow",
     TRect(12, 6, 22, 9),
     moveOrGrow,
     {{kbRight, kbShift}, {kbDown, kbShift}, {kbEnter, 0}},
     TRect(12, 6, 23, 10)},
    {"EscGoesBack",
     TRect(12, 6, 23, 10),
     moveOrGrow,
     {{kbHome, 0}, {kbPgUp, 0}, {kbEsc, 0}},
     TRect(12, 6, 23, 10)},
    {"EndAndPgDnReachTheLimits",
     TRect(12, 6, 23, 10),
     dmDragMove | dmLimitAll,
     {{kbEnd, 0}, {kbPgDn, 0}, {kbEnter, 0}},
     TRect(69, 19, 80, 23)},
};

class KeyboardDragTest : public ProgramTest, public ::testing::WithParamInterface<KeyDragCase> {};

TEST_P(KeyboardDragTest, MovesOrGrowsTheView)
{
    Probe* p = new Probe(GetParam().start, "keys");
    desk().insert(p);
    TEvent start;
    // With a start event that is no mouse press, dragView() reads keys instead of following the
    // mouse.
    start.what = evCommand;
    // The status line would turn Enter into its command first.
    TView::disableCommand(cmStatusEnter);
    for (const auto& key : GetParam().keys)
        driver.key(key.first, key.second);
    TRect limits = desk().getExtent();
    // The limits are the desktop's 80 x 23, so End and PgDn take an 11 x 4 view to 80 - 11 = 69
    // and 23 - 4 = 19.
    p->dragView(start, GetParam().mode, limits, {1, 1}, {80, 25});
    EXPECT_EQ(p->getBounds(), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardDragTest, ::testing::ValuesIn(keyDragCases),
                         [](const ::testing::TestParamInfo<KeyDragCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(ProgramTest, TileAndCascadeArrangeTheTileableViews)
{
    Probe* one = new Probe(TRect(0, 0, 5, 5), "one");
    Probe* two = new Probe(TRect(0, 0, 5, 5), "two");
    Probe* fixed = new Probe(TRect(1, 1, 3, 3), "fixed");
    one->options |= ofTileable;
    two->options |= ofTileable;
    desk().insert(one);
    desk().insert(two);
    desk().insert(fixed);
    TEvent tile;
    tile.what = evCommand;
    tile.message.command = cmTile;
    tile.message.infoPtr = nullptr;
    app->handleEvent(tile);
    EXPECT_EQ(tile.what, evNothing);
    // The view inserted last of the two is in front and gets the left half of the 80 columns.
    // Cascading starts with the rear view at (0, 0) and sets the next one in by one cell.
    EXPECT_EQ(two->getBounds(), TRect(0, 0, 40, 23));
    EXPECT_EQ(one->getBounds(), TRect(40, 0, 80, 23));
    EXPECT_EQ(fixed->getBounds(), TRect(1, 1, 3, 3));
    app->cascade();
    EXPECT_EQ(two->getBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(one->getBounds(), TRect(0, 0, 80, 23));
}

TEST_F(ProgramTest, ASuspendedApplicationGivesThePlatformBackAndResumes)
{
    app->suspend();
    EXPECT_FALSE(driver.isOpen());
    app->resume();
    EXPECT_TRUE(driver.isOpen());
    EXPECT_EQ(ch(5, 5), 0x2591u);
}

} // namespace

namespace {

// eventTimeoutMs bounds the wait: when its time runs out with no input, getEvent hands out
// evNothing; without a limit the wait would sleep until input, which the headless script
// reports.
TEST_F(ProgramTest, AnEventTimeoutEndsTheWaitWithoutAnEvent)
{
    // The limit is static and would carry over into later tests; the destructor puts it back
    // however the test ends.
    struct Restore {
        int saved = TProgram::eventTimeoutMs;
        ~Restore() { TProgram::eventTimeoutMs = saved; }
    } restore;
    // One step for each getEvent() call below: time runs out, Esc, time runs out again. The last
    // is met with the limit at -1, when no time can run out, and so throws.
    driver.timeOut().key(kbEsc).timeOut();
    TEvent event;
    TProgram::eventTimeoutMs = 50;
    app->getEvent(event);
    EXPECT_EQ(event.what, evNothing);
    app->getEvent(event);
    EXPECT_EQ(event.what, evKeyDown);
    TProgram::eventTimeoutMs = -1;
    EXPECT_THROW(app->getEvent(event), THeadlessDriver::NoTimeLimit);
}

} // namespace
