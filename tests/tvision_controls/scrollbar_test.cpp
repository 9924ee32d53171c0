/*
 * Checks a TScrollBar in two settings. The first puts a bar into a dialog that never runs and
 * calls its methods directly, reading the fields and the broadcasts caught by a probe in the same
 * group. The second queues keys, mouse events and check lambdas on the driver and then runs the
 * dialog, so the checks execute in script order between the events. A test of that kind must
 * therefore queue everything before finish(), and its lambdas may capture locals by reference
 * because finish() runs before the test function returns.
 */
#include "tvision_controls/controlsharness.h"

namespace {

// A bar in a group with a probe that records the group's broadcasts.
class ScrollBarParamsTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The group is only an owner here: broadcasts need one to travel through, but no event
        // loop is run on it.
        group = new TDialog(TRect(0, 0, 30, 14), "G");
        bar = new TScrollBar(TRect(28, 1, 29, 13));
        group->insert(bar);
        probe = new BroadcastProbe;
        group->insert(probe);
        // Gives every test the same start: value 5, range 0 to 10, page 3, arrow 1. The probe is
        // already in the group, so what it recorded up to here is cleared and the tests count only
        // their own broadcasts.
        bar->setParams(5, 0, 10, 3, 1);
        probe->seen.clear();
    }
    void TearDown() override
    {
        // Takes the bar and the probe along, as a group owns what was inserted. It has to happen
        // before the base class takes down its own set-up.
        TObject::destroy(group);
        ControlsTest::TearDown();
    }

    TDialog* group = nullptr;
    TScrollBar* bar = nullptr;
    BroadcastProbe* probe = nullptr;
};

// One setParams call made on a bar that holds 5 in 0 to 10, with the fields expected afterwards.
// The flag changed compares with that starting 5, not with the value passed in.
struct ParamsCase {
    const char* name;
    int value, min, max;
    int expValue, expMin, expMax;
    bool changed;
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the raw bytes of the struct. It has to stay in the namespace of its type to be found.
void PrintTo(const ParamsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollBarSetParamsTest : public ScrollBarParamsTest,
                               public ::testing::WithParamInterface<ParamsCase> {};

TEST_P(ScrollBarSetParamsTest, ClampsAndTellsTheOwnerWhenTheValueChanges)
{
    const ParamsCase& c = GetParam();
    // The maximum is raised to the minimum first and the value is then moved into the range. For 5
    // in 4 to 2 the maximum becomes 4, so the value becomes 4 too. Page 7 and arrow 2 differ from
    // the start values, so the steps must be stored even when the value stays the same.
    bar->setParams(c.value, c.min, c.max, 7, 2);
    EXPECT_EQ(bar->value, c.expValue);
    EXPECT_EQ(bar->minVal, c.expMin);
    EXPECT_EQ(bar->maxVal, c.expMax);
    EXPECT_EQ(bar->pgStep, 7);
    EXPECT_EQ(bar->arStep, 2);
    // One broadcast at most, even where range and value change together. A new range or new steps
    // alone send none.
    EXPECT_EQ(probe->count(cmScrollBarChanged), c.changed ? 1 : 0);
    if (c.changed) {
        EXPECT_EQ(probe->lastInfo(cmScrollBarChanged), bar);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarSetParamsTest,
    ::testing::Values(ParamsCase{"NewValueInRange", 3, 0, 10, 3, 0, 10, true},
                      ParamsCase{"ClampedToTheMaximum", 20, 0, 10, 10, 0, 10, true},
                      ParamsCase{"ClampedToTheMinimum", -4, 0, 10, 0, 0, 10, true},
                      ParamsCase{"MaximumBelowMinimumBecomesTheMinimum", 5, 4, 2, 4, 4, 4, true},
                      ParamsCase{"SameValueNoMessage", 5, 0, 10, 5, 0, 10, false},
                      ParamsCase{"NewRangeKeepingTheValueNoMessage", 5, 0, 20, 5, 0, 20, false},
                      ParamsCase{"NegativeRangeEnd", 5, 0, -1, 0, 0, 0, true}),
    [](const ::testing::TestParamInfo<ParamsCase>& testInfo) {
        // The name becomes part of the test's name, so it must be unique in the suite and hold
        // only letters, digits and underscores.
        return std::string(testInfo.param.name);
    });

TEST_F(ScrollBarParamsTest, SetRangeSetValueAndSetStepGoThroughSetParams)
{
    // The range now ends below the current 5, so the value drops to 3 and that counts as a change.
    bar->setRange(0, 3);
    EXPECT_EQ(bar->value, 3);
    EXPECT_EQ(probe->count(cmScrollBarChanged), 1);
    bar->setValue(1);
    EXPECT_EQ(bar->value, 1);
    EXPECT_EQ(probe->count(cmScrollBarChanged), 2);
    // Clamped to the maximum of 3 set above; setValue keeps the range it finds.
    bar->setValue(9);
    EXPECT_EQ(bar->value, 3);
    bar->setStep(4, 2);
    EXPECT_EQ(bar->pgStep, 4);
    EXPECT_EQ(bar->arStep, 2);
    EXPECT_EQ(bar->value, 3);
    EXPECT_EQ(bar->minVal, 0);
    EXPECT_EQ(bar->maxVal, 3);
}

TEST_F(ScrollBarParamsTest, ScrollStepByPart)
{
    // Page first, then arrow. The parts for up and left give negative steps, those for down and
    // right positive ones; arrows use the arrow step and page parts the page step.
    bar->setStep(5, 1);
    EXPECT_EQ(bar->scrollStep(sbUpArrow), -1);
    EXPECT_EQ(bar->scrollStep(sbDownArrow), 1);
    EXPECT_EQ(bar->scrollStep(sbPageUp), -5);
    EXPECT_EQ(bar->scrollStep(sbPageDown), 5);
    EXPECT_EQ(bar->scrollStep(sbLeftArrow), -1);
    EXPECT_EQ(bar->scrollStep(sbPageRight), 5);
}

// Drawing and the mouse, in a running dialog: a vertical bar of 10 cells and a horizontal one
// of 20, range 0 to 20, value 10, page 5, arrow 1.
class ScrollBarTest : public ControlsTest {
protected:
    void build(ushort extraOptions = 0)
    {
        dialog = new TDialog(TRect(0, 0, 40, 16), "Bars");
        vbar = new TScrollBar(TRect(30, 2, 31, 12));
        hbar = new TScrollBar(TRect(2, 13, 22, 14));
        for (TScrollBar* b : {vbar, hbar}) {
            // Set before the bar is inserted. Passing ofPostProcess lets both bars see keys that
            // the focused view leaves over.
            b->options |= extraOptions;
            dialog->insert(b);
            b->setParams(10, 0, 20, 5, 1);
        }
        // Inserted after the bars have their values, so the changes made while building are not
        // recorded.
        probe = new BroadcastProbe;
        dialog->insert(probe);
    }
    void finish() { runToEsc(dialog); }

    TDialog* dialog = nullptr;
    TScrollBar* vbar = nullptr;
    TScrollBar* hbar = nullptr;
    BroadcastProbe* probe = nullptr;
};

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndThumb)
{
    build();
    check([&] {
        // Thumb of the vertical bar: 1 + (10 * 7 + 10) / 20 = 5.
        EXPECT_EQ(vbar->getPos(), 5);
        // Cells 0 and 9 are the arrows, which leaves 8 inner cells and 7 steps between the thumb's
        // first and last place.
        for (int y = 0; y < 10; y++) {
            uint32_t expected = y == 0   ? glyph::upArrow
                                : y == 9 ? glyph::downArrow
                                : y == 5 ? glyph::closeMark
                                         : glyph::mediumShade;
            EXPECT_EQ(charAt(vbar, 0, y), expected) << y;
            EXPECT_EQ(attrAt(vbar, 0, y), grayDialog::scrollBar) << y;
        }
        EXPECT_EQ(charAt(hbar, 0, 0), glyph::leftArrow);
        EXPECT_EQ(charAt(hbar, 19, 0), glyph::rightArrow);
        EXPECT_EQ(charAt(hbar, hbar->getPos(), 0), glyph::closeMark);
        // Takes effect after this check has looked at the screen; the key that follows gives the
        // dialog another event, and the next check sees the result. Value 0 puts the thumb at 1 +
        // (0 * 7 + 10) / 20 = 1.
        vbar->setParams(0, 0, 20, 5, 1);
    });
    // Each change reaches the screen with the next event.
    driver.key(kbF12);
    check([&] {
        EXPECT_EQ(charAt(vbar, 0, 1), glyph::closeMark);
        // The other end: 1 + (20 * 7 + 10) / 20 = 8, the last cell before the down arrow.
        vbar->setParams(20, 0, 20, 5, 1);
    });
    driver.key(kbF12);
    check([&] {
        EXPECT_EQ(charAt(vbar, 0, 8), glyph::closeMark);
        vbar->setParams(0, 0, 0, 5, 1);
    });
    driver.key(kbF12);
    check([&] {
        // An empty range: no thumb, the whole track in the dark shade.
        for (int y = 1; y <= 8; y++)
            EXPECT_EQ(charAt(vbar, 0, y), glyph::darkShade) << y;
    });
    finish();
}

// A click on one cell of the vertical bar, starting from value 10 with the thumb in cell 5. Cells
// between an arrow and the thumb move by a page, so cell 2 gives 5 and cell 7 gives 15.
struct ClickCase {
    const char* name;
    int cell; // along the vertical bar
    int expected;
};
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollBarClickTest : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollBarClickTest, ClickStepsAndAnnouncesItself)
{
    build();
    driver.click(at(vbar, 0, GetParam().cell));
    check([&] {
        EXPECT_EQ(vbar->value, GetParam().expected);
        // Sent once for the press, apart from cmScrollBarChanged, with the bar itself as the info
        // so that a receiver can tell which bar was clicked.
        EXPECT_EQ(probe->count(cmScrollBarClicked), 1);
        EXPECT_EQ(probe->lastInfo(cmScrollBarClicked), vbar);
    });
    finish();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarClickTest,
                         ::testing::Values(ClickCase{"UpArrow", 0, 9},
                                           ClickCase{"DownArrow", 9, 11},
                                           ClickCase{"PageAbove", 2, 5},
                                           ClickCase{"PageBelow", 7, 15},
                                           // Released where it was pressed, the thumb's cell
                                           // still sets the value: cell 5 stands for 11.
                                           ClickCase{"ThumbWithoutMoving", 5, 11}),
                         [](const ::testing::TestParamInfo<ClickCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(ScrollBarTest, HorizontalArrowsStepSideways)
{
    build();
    // Two steps right and one left from 10 give 11.
    driver.click(at(hbar, 19, 0));
    driver.click(at(hbar, 19, 0));
    driver.click(at(hbar, 0, 0));
    check([&] { EXPECT_EQ(hbar->value, 11); });
    finish();
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnEveryAutoEventOverIt)
{
    build();
    driver.mouseDown(at(vbar, 0, 9));
    // The press has already made one step; the three auto events add one each, 10 + 1 + 3 = 14.
    driver.mouseAuto(at(vbar, 0, 9));
    driver.mouseAuto(at(vbar, 0, 9));
    driver.mouseAuto(at(vbar, 0, 9));
    driver.mouseUp(at(vbar, 0, 9));
    check([&] { EXPECT_EQ(vbar->value, 14); });
    // Repeats stop while the mouse is away from the part first pressed.
    driver.mouseDown(at(vbar, 0, 0));
    // The press on the up arrow took 14 to 13. Cell 3 belongs to another part of the bar, so these
    // repeats add neither an arrow step nor a page.
    driver.mouseAuto(at(vbar, 0, 3));
    driver.mouseAuto(at(vbar, 0, 3));
    driver.mouseUp(at(vbar, 0, 3));
    check([&] { EXPECT_EQ(vbar->value, 13); });
    finish();
}

// A drag of the thumb from cell 5 to toCell, which may lie outside the bar. Far outside, the old
// value 10 comes back; on the down arrow the thumb stops at cell 8 and gives 20. Cell 4 gives 3 *
// 20 / 7 = 8.57, rounded to 9.
struct DragCase {
    const char* name;
    int toCell;
    int expected;
};
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollBarThumbTest : public ScrollBarTest, public ::testing::WithParamInterface<DragCase> {};

// The value from the thumb's cell: (cell - 1) * range over the 7 inner cells, rounded.
TEST_P(ScrollBarThumbTest, DraggedThumbSetsTheValueOnRelease)
{
    build();
    // Cell 5 is where value 10 puts the thumb; a press on another cell would start a step or a
    // page instead of a drag.
    driver.mouseDown(at(vbar, 0, 5));
    driver.mouseMove(at(vbar, 0, GetParam().toCell));
    driver.mouseUp(at(vbar, 0, GetParam().toCell));
    check([&] { EXPECT_EQ(vbar->value, GetParam().expected); });
    finish();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarThumbTest,
                         ::testing::Values(DragCase{"ToTheTop", 1, 0},
                                           DragCase{"BeyondTheTop", -5, 10},
                                           DragCase{"ToTheBottom", 8, 20},
                                           DragCase{"OnTheDownArrow", 9, 20},
                                           DragCase{"Middle", 4, 9}),
                         [](const ::testing::TestParamInfo<DragCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A key with the bar that must take it. Both bars see each key, so vertical decides which one
// moves and which one has to stay at 10.
struct KeyCase {
    const char* name;
    bool vertical;
    ushort key;
    int expected;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScrollBarKeyTest : public ScrollBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollBarKeyTest, KeysAfterTheFocusedViewWhenLetIn)
{
    const KeyCase& c = GetParam();
    // Without this option the keys never reach the bars, as KeysAreIgnoredWithoutPostProcess
    // shows.
    build(ofPostProcess);
    driver.key(c.key);
    check([&] {
        TScrollBar* moved = c.vertical ? vbar : hbar;
        TScrollBar* other = c.vertical ? hbar : vbar;
        EXPECT_EQ(moved->value, c.expected);
        EXPECT_EQ(other->value, 10);
    });
    finish();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarKeyTest,
    ::testing::Values(KeyCase{"Up", true, kbUp, 9}, KeyCase{"Down", true, kbDown, 11},
                      KeyCase{"PgUp", true, kbPgUp, 5}, KeyCase{"PgDn", true, kbPgDn, 15},
                      KeyCase{"CtrlPgUp", true, kbCtrlPgUp, 0}, KeyCase{"CtrlPgDn", true, kbCtrlPgDn, 20},
                      KeyCase{"Left", false, kbLeft, 9}, KeyCase{"Right", false, kbRight, 11},
                      KeyCase{"CtrlLeft", false, kbCtrlLeft, 5}, KeyCase{"CtrlRight", false, kbCtrlRight, 15},
                      KeyCase{"Home", false, kbHome, 0}, KeyCase{"End", false, kbEnd, 20}),
    [](const ::testing::TestParamInfo<KeyCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(ScrollBarTest, KeysAreIgnoredWithoutPostProcess)
{
    build();
    driver.key(kbDown);
    driver.key(kbRight);
    check([&] {
        EXPECT_EQ(vbar->value, 10);
        EXPECT_EQ(hbar->value, 10);
    });
    finish();
}

TEST_F(ScrollBarTest, ValueStopsAtTheEnds)
{
    build(ofPostProcess);
    // Two pages already reach the end, 10 to 15 to 20; the other three must leave the value there.
    for (int i = 0; i < 5; i++)
        driver.key(kbPgDn);
    check([&] { EXPECT_EQ(vbar->value, 20); });
    finish();
}

} // namespace
