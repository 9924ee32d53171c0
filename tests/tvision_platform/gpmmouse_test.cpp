/*
 * Feeds gpm event values through TGpmMouse::reportOf into a TMouseTracker and checks the mouse
 * events that come out, then checks the wheel mapping and what opening does off the console. The
 * play helper keeps one tracker for a whole list of steps, so a later step sees the buttons that
 * earlier ones left held. Times come with the steps, so the double click does not depend on a real
 * clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/tgpmmouse.h"

namespace {

// gpm's event types and buttons.
enum { gpmMove = 1, gpmDrag = 2, gpmDown = 4, gpmUp = 8, gpmSingle = 16, gpmDouble = 32 };
enum { gpmRight = 1, gpmMiddle = 2, gpmLeft = 4 };

// Coordinates count from one, as gpm gives them: x = 10 comes out as column 9.
struct GpmStep {
    int type, buttons, x, y;
    long long atMs;
};

// gpm's events through the tracker, as the console's mouse delivers them.
std::vector<TEvent> play(const std::vector<GpmStep>& steps)
{
    TMouseTracker tracker;
    std::vector<TEvent> events;
    for (const GpmStep& step : steps) {
        // The held buttons are read before this step reaches the tracker, so an up that names no
        // button can still release them. A step that reportOf refuses adds no event.
        TMouseTracker::Report report{};
        if (TGpmMouse::reportOf(step.type, step.buttons, step.x, step.y, {80, 25},
                                tracker.heldButtons(), report))
            tracker.report(report, step.atMs, events);
    }
    return events;
}

TEST(GpmMouse, AClickIsADownAndAnUpAtTheZeroBasedCell)
{
    auto events =
        play({{gpmDown | gpmSingle, gpmLeft, 10, 5, 0}, {gpmUp | gpmSingle, gpmLeft, 10, 5, 50}});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[0].mouse.where.x, 9);
    EXPECT_EQ(events[0].mouse.where.y, 4);
    EXPECT_FALSE(events[0].mouse.eventFlags & meDoubleClick);
    EXPECT_EQ(events[1].what, evMouseUp);
}

TEST(GpmMouse, ASecondClickSoonAtTheSamePlaceIsADoubleClick)
{
    auto events = play({{gpmDown, gpmLeft, 3, 3, 0},
                        {gpmUp, gpmLeft, 3, 3, 40},
                        {gpmDown | gpmDouble, gpmLeft, 3, 3, 120},
                        {gpmUp, gpmLeft, 3, 3, 160}});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].what, evMouseDown);
    EXPECT_TRUE(events[2].mouse.eventFlags & meDoubleClick);
}

TEST(GpmMouse, MotionWithAButtonHeldIsADrag)
{
    auto events = play(
        {{gpmDown, gpmLeft, 3, 3, 0}, {gpmDrag, gpmLeft, 4, 3, 20}, {gpmUp, gpmLeft, 4, 3, 40}});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].what, evMouseMove);
    EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[1].mouse.where.x, 3);
}

TEST(GpmMouse, TheRightButtonAndCellsOffTheScreenAreKeptInIt)
{
    // On 80 columns, x = 200 is clamped to the last column, 79. A y of 0 lies below the one-based
    // range and gives row 0, not -1.
    auto events = play({{gpmDown, gpmRight, 200, 0, 0}, {gpmUp, gpmRight, 200, 0, 10}});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].mouse.buttons, mbRightButton);
    EXPECT_EQ(events[0].mouse.where.x, 79);
    EXPECT_EQ(events[0].mouse.where.y, 0);
}

TEST(GpmMouse, AnUpWithoutButtonsReleasesWhatIsHeld)
{
    auto events = play({{gpmDown, gpmLeft | gpmMiddle, 5, 5, 0}, {gpmUp, 0, 5, 5, 10}});
    size_t downs = 0, ups = 0;
    // Events of other kinds count as downs, so a stray one breaks the equality below.
    for (const TEvent& event : events)
        (event.what == evMouseDown ? downs : event.what == evMouseUp ? ups : downs) += 1;
    EXPECT_GT(downs, 0u);
    EXPECT_EQ(ups, downs);
}

TEST(GpmMouse, WheelTurns)
{
    EXPECT_EQ(TGpmMouse::wheelOf(0, 1), mwUp);
    EXPECT_EQ(TGpmMouse::wheelOf(0, -2), mwDown);
    EXPECT_EQ(TGpmMouse::wheelOf(1, 0), mwRight);
    EXPECT_EQ(TGpmMouse::wheelOf(-1, 0), mwLeft);
    EXPECT_EQ(TGpmMouse::wheelOf(0, 0), 0);
}

// Where the terminal is not the console (a terminal emulator, tmux, a test runner), gpm is not
// even looked for: nothing opens, nothing is said.
TEST(GpmMouse, OpensNothingOffTheConsole)
{
    const char* saved = std::getenv("TERM");
    // Copied because setenv may invalidate the string that getenv returned; afterwards saved
    // serves just as a flag that TERM was set.
    std::string term = saved ? saved : "";
    setenv("TERM", "xterm-256color", 1);
    TGpmMouse mouse;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mouse.open({80, 25}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(mouse.fd(), -1);
    TEventQueue out;
    mouse.takeDue(0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(mouse.msUntilDue(0), -1);
    // The environment belongs to the whole process, so a TERM that was not set must be removed
    // again, not left empty.
    if (saved)
        setenv("TERM", term.c_str(), 1);
    else
        unsetenv("TERM");
}

} // namespace
