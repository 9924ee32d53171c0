/*
 * Checks how a TScroller and its two bars keep each other in step. The scroller's limit and size
 * set the bars' ranges and pages; a bar whose value changes broadcasts it, and the scroller takes
 * the values over as delta and redraws. Tests of plain state call the methods on a dialog that
 * never runs and destroy it themselves. Tests of drawing, focus and the mouse queue events and
 * checks first and run them with finish().
 */
#include "tvision_controls/controlsharness.h"

namespace {

// A scroller that counts its draws and shows delta in its first row.
class CountingScroller : public TScroller {
public:
    CountingScroller(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) {}
    void draw() override
    {
        draws++;
        TDrawBuffer b;
        // Blanks the whole row first, so a shorter delta leaves no digits of a longer one behind.
        b.moveChar(0, ' ', TColorAttr(getColor(1)), ushort(size.x));
        b.moveStr(0, std::to_string(delta.x) + "," + std::to_string(delta.y),
                  TColorAttr(getColor(1)));
        // The single buffer row is written size.y times and so covers the full height of the view.
        writeLine(0, 0, short(size.x), short(size.y), b);
    }
    using TScroller::limit;
    int draws = 0;
};

// A 10 x 5 scroller with both bars, and an input line beside it.
class ScrollerTest : public ControlsTest {
protected:
    void build()
    {
        dialog = new TDialog(TRect(0, 0, 40, 14), "Scroller");
        // The bars are made before the scroller, whose constructor takes them. They belong to the
        // dialog like the other views; the scroller only refers to them.
        hbar = new TScrollBar(TRect(2, 8, 12, 9));
        vbar = new TScrollBar(TRect(12, 2, 13, 7));
        dialog->insert(hbar);
        dialog->insert(vbar);
        field = new TInputLine(TRect(20, 2, 30, 3), 10);
        dialog->insert(field);
        scroller = new CountingScroller(TRect(2, 2, 12, 7), hbar, vbar);
        // Inserted last, so the scroller is the selected view when the dialog opens. The focus
        // test relies on this: its first Tab goes to the input line.
        dialog->insert(scroller);
    }
    void finish() { runToEsc(dialog); }

    TDialog* dialog = nullptr;
    TScrollBar* hbar = nullptr;
    TScrollBar* vbar = nullptr;
    TInputLine* field = nullptr;
    CountingScroller* scroller = nullptr;
};

// The bars' values before a setLimit call on the 10 x 5 view, and the maxima and values after it.
// A limit of 30 x 20 gives maxima 30 - 10 = 20 and 20 - 5 = 15.
struct LimitCase {
    const char* name;
    TPoint start; // the bars' values before
    TPoint limit;
    int hMax, vMax;
    TPoint values;
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollerLimitTest : public ScrollerTest, public ::testing::WithParamInterface<LimitCase> {};

// Ranges 0 to limit - size (never below 0), pages of size - 1, the arrow step kept, the
// values kept but moved into the range; delta follows the values.
TEST_P(ScrollerLimitTest, SetLimitSetsBothBars)
{
    const LimitCase& c = GetParam();
    build();
    // The wide range lets any start value of the cases stand until setLimit narrows it. Arrow step
    // 3 is unlike the other bar's 1, so a reset of the arrow steps would show.
    hbar->setParams(c.start.x, 0, 100, 1, 3);
    vbar->setParams(c.start.y, 0, 100, 1, 1);
    scroller->setLimit(c.limit.x, c.limit.y);
    EXPECT_EQ(scroller->limit, c.limit);
    EXPECT_EQ(hbar->minVal, 0);
    EXPECT_EQ(hbar->maxVal, c.hMax);
    EXPECT_EQ(hbar->pgStep, 9);
    EXPECT_EQ(hbar->arStep, 3);
    EXPECT_EQ(vbar->minVal, 0);
    EXPECT_EQ(vbar->maxVal, c.vMax);
    EXPECT_EQ(vbar->pgStep, 4);
    EXPECT_EQ(vbar->arStep, 1);
    EXPECT_EQ(hbar->value, c.values.x);
    EXPECT_EQ(vbar->value, c.values.y);
    // Holds after clamping too: values 15 and 12 under limit 20 x 10 end as 10 and 5, and delta
    // must not keep the old ones.
    EXPECT_EQ(scroller->delta, c.values);
    TObject::destroy(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollerLimitTest,
    ::testing::Values(LimitCase{"Larger", {0, 0}, {30, 20}, 20, 15, {0, 0}},
                      LimitCase{"SmallerThanTheView", {0, 0}, {5, 3}, 0, 0, {0, 0}},
                      LimitCase{"ExactlyTheView", {0, 0}, {10, 5}, 0, 0, {0, 0}},
                      LimitCase{"ValuesKept", {4, 2}, {30, 20}, 20, 15, {4, 2}},
                      LimitCase{"ValuesClamped", {15, 12}, {20, 10}, 10, 5, {10, 5}},
                      LimitCase{"Empty", {7, 7}, {0, 0}, 0, 0, {0, 0}}),
    [](const ::testing::TestParamInfo<LimitCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(ScrollerTest, ScrollToMovesTheBarsAndDelta)
{
    build();
    scroller->setLimit(30, 20);
    scroller->scrollTo(7, 3);
    EXPECT_EQ(hbar->value, 7);
    EXPECT_EQ(vbar->value, 3);
    EXPECT_EQ(scroller->delta, (TPoint{7, 3}));
    // Each axis is clamped on its own by its bar: 100 to the maximum 20, and -1 to 0.
    scroller->scrollTo(100, -1);
    EXPECT_EQ(scroller->delta, (TPoint{20, 0}));
    TObject::destroy(dialog);
}

TEST_F(ScrollerTest, RedrawsOnceWhenItsBarMovesAndNotWhenNothingChanged)
{
    build();
    // The counting is done while the dialog runs, with the scroller on the screen.
    check([&] {
        scroller->setLimit(30, 20);
        // Opening the dialog and setting the limit may have drawn already, so only the difference
        // from here on counts.
        int before = scroller->draws;
        vbar->setValue(4);
        EXPECT_EQ(scroller->draws, before + 1);
        EXPECT_EQ(scroller->delta, (TPoint{0, 4}));
        // Delta already matches the bars, so this call must not draw.
        scroller->scrollDraw();
        EXPECT_EQ(scroller->draws, before + 1);
        // A move of both bars at once is drawn once.
        scroller->scrollTo(5, 6);
        EXPECT_EQ(scroller->draws, before + 2);
        // Both values are clamped at once, still with one draw: the maxima become 0 (8 is less
        // than the width 10) and 7 - 5 = 2, which turns 5,6 into 0,2.
        scroller->setLimit(8, 7);
        EXPECT_EQ(scroller->delta, (TPoint{0, 2}));
        EXPECT_EQ(scroller->draws, before + 3);
    });
    driver.key(kbF12);
    check([&] { EXPECT_EQ(textAt(scroller, 0, 0, 4), "0,2 "); });
    finish();
}

TEST_F(ScrollerTest, IgnoresOtherBars)
{
    build();
    TScrollBar* stranger = new TScrollBar(TRect(30, 4, 31, 10));
    dialog->insert(stranger);
    scroller->setLimit(30, 20);
    // This bar shares the dialog, so its broadcast reaches the scroller as well; the scroller must
    // react to its own two bars only.
    stranger->setParams(3, 0, 10, 1, 1);
    EXPECT_EQ(scroller->delta, (TPoint{0, 0}));
    TObject::destroy(dialog);
}

TEST_F(ScrollerTest, ClickOnTheBarScrollsTheView)
{
    build();
    scroller->setLimit(30, 20);
    driver.click(at(vbar, 0, 4)); // the down arrow
    driver.click(at(hbar, 9, 0)); // the right arrow
    check([&] {
        EXPECT_EQ(scroller->delta, (TPoint{1, 1}));
        EXPECT_EQ(textAt(scroller, 0, 0, 4), "1,1 ");
    });
    finish();
}

TEST_F(ScrollerTest, BarsShowOnlyWhileTheScrollerIsActiveAndSelected)
{
    build();
    check([&] {
        EXPECT_TRUE(hbar->getState(sfVisible));
        EXPECT_TRUE(vbar->getState(sfVisible));
    });
    driver.key(kbTab); // to the input line
    check([&] {
        EXPECT_EQ(dialog->current, field);
        EXPECT_FALSE(hbar->getState(sfVisible));
        EXPECT_FALSE(vbar->getState(sfVisible));
    });
    // Back from the input line to the scroller, as the bars cannot be tabbed to.
    driver.key(kbTab);
    check([&] { EXPECT_TRUE(vbar->getState(sfVisible)); });
    finish();
}

TEST_F(ScrollerTest, ChangeBoundsAppliesTheLimitToTheNewSize)
{
    build();
    scroller->setLimit(30, 20);
    // The view grows to 20 x 10 while the limit stays 30 x 20, so the ranges shrink to 30 - 20 and
    // 20 - 10 and the pages grow to 19 and 9, with no second setLimit.
    scroller->changeBounds(TRect(2, 2, 22, 12));
    EXPECT_EQ(hbar->maxVal, 10);
    EXPECT_EQ(vbar->maxVal, 10);
    EXPECT_EQ(hbar->pgStep, 19);
    EXPECT_EQ(vbar->pgStep, 9);
    TObject::destroy(dialog);
}

// The wheel over the scroller moves the bar of its direction by three lines or cells; over the
// input line beside it, it does nothing.
TEST_F(ScrollerTest, TheWheelScrolls)
{
    build();
    // Leaves maxima of 30 and 35, so the steps down and right are not cut short.
    scroller->setLimit(40, 40);
    TPoint over = at(scroller, 4, 2);
    driver.wheel(over, mwDown).wheel(over, mwDown).check([&] {
        EXPECT_EQ(scroller->delta, (TPoint{0, 6}));
    });
    driver.wheel(over, mwUp).wheel(over, mwRight).check([&] {
        EXPECT_EQ(scroller->delta, (TPoint{3, 3}));
    });
    // The first turn brings x from 3 to 0 and the second is clamped there; y keeps its 3.
    driver.wheel(over, mwLeft).wheel(over, mwLeft).check([&] {
        EXPECT_EQ(scroller->delta, (TPoint{0, 3}));
    });
    driver.wheel(at(field, 1, 0), mwDown).check([&] {
        EXPECT_EQ(scroller->delta, (TPoint{0, 3}));
    });
    finish();
}

} // namespace
