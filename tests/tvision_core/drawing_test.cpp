/*
 * Checks what views leave on an 80 x 25 headless screen: covering, shadows, clipping, group
 * buffers, the cursor and resizing. Views go into the desktop, whose row 0 is screen row 1, so
 * view bounds and the cells passed to ch, attr and text differ by one in y. Tests that resize the
 * terminal queue their resizes and checks on the driver first; app->run() then works through them
 * until Alt+X ends it, and pendingSteps() shows that nothing queued was left out.
 */
#include "tvision_core/coreharness.h"

namespace {

const uint32_t lightShade = 0x2591;

class DrawingTest : public CoreTest {
protected:
    TDeskTop& desk() { return *TProgram::deskTop; }

    // Views in the desktop (row 0 of the desktop is screen row 1).
    Probe* probe(const TRect& r, char fill, TColorAttr a, const char* name = "p")
    {
        Probe* p = new Probe(r, name, nullptr, fill, a);
        desk().insert(p);
        return p;
    }
};

TEST_F(DrawingTest, DesktopShowsTheBackgroundPatternBetweenMenuBarAndStatusLine)
{
    for (int y : {1, 12, 23})
        for (int x : {0, 40, 79}) {
            EXPECT_EQ(ch(x, y), lightShade) << x << "," << y;
            EXPECT_EQ(attr(x, y), 0x71) << x << "," << y;
        }
    EXPECT_EQ(desk().background->pattern, '\xB0') << "the framework's pattern, byte 176";
    EXPECT_EQ(desk().getBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(row(24).substr(0, 9), " F2 Two  ");
}

TEST_F(DrawingTest, AViewInFrontCoversTheOneBehindWhateverDrawsLast)
{
    // Back covers columns 2 to 11 on screen rows 3 to 6, front columns 8 to 19 on rows 5 to 8. Row
    // 3 therefore holds ten A and then eight background cells, while row 5 holds six A and twelve
    // B.
    Probe* back = probe(TRect(2, 2, 12, 6), 'A', 0x1F);
    Probe* front = probe(TRect(8, 4, 20, 8), 'B', 0x2E);
    EXPECT_EQ(
        text(2, 3, 18),
        "AAAAAAAAAA\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91\xE2\x96\x91");
    EXPECT_EQ(text(2, 5, 18), "AAAAAABBBBBBBBBBBB");
    back->drawView();
    EXPECT_EQ(text(2, 5, 18), "AAAAAABBBBBBBBBBBB");
    EXPECT_EQ(attr(9, 5), 0x2E);
    EXPECT_EQ(attr(7, 5), 0x1F);
    (void)front;
}

TEST_F(DrawingTest, HidingAViewShowsWhatIsBehindAndShowingCoversItAgain)
{
    probe(TRect(2, 2, 12, 6), 'A', 0x1F);
    Probe* front = probe(TRect(8, 4, 20, 8), 'B', 0x2E);
    front->hide();
    EXPECT_EQ(ch(9, 5), uint32_t('A'));
    EXPECT_EQ(ch(15, 5), lightShade);
    EXPECT_EQ(ch(15, 8), lightShade);
    front->show();
    EXPECT_EQ(ch(9, 5), uint32_t('B'));
}

TEST_F(DrawingTest, BringingAViewToTheFrontRedrawsTheOverlap)
{
    Probe* back = probe(TRect(2, 2, 12, 6), 'A', 0x1F);
    Probe* front = probe(TRect(8, 4, 20, 8), 'B', 0x2E);
    back->makeFirst();
    EXPECT_EQ(desk().first(), back);
    EXPECT_EQ(ch(9, 5), uint32_t('A'));
    EXPECT_EQ(ch(13, 5), uint32_t('B'));
    back->putInFrontOf(desk().background);
    EXPECT_EQ(ch(9, 5), uint32_t('B'));
    EXPECT_EQ(front->nextView(), back);
}

TEST_F(DrawingTest, MovingAViewRedrawsWhereItWas)
{
    Probe* p = probe(TRect(2, 2, 6, 4), 'M', 0x1F);
    p->moveTo(30, 10);
    EXPECT_EQ(ch(2, 3), lightShade);
    EXPECT_EQ(ch(30, 11), uint32_t('M'));
    EXPECT_EQ(p->getBounds(), TRect(30, 10, 34, 12));
    p->growTo(2, 1);
    EXPECT_EQ(ch(31, 11), uint32_t('M'));
    EXPECT_EQ(ch(32, 11), lightShade);
    EXPECT_EQ(ch(30, 12), lightShade);
}

TEST_F(DrawingTest, AShadowDarkensTheCellsRightAndBelowKeepingTheirCharacters)
{
    Probe* back = probe(TRect(0, 0, 40, 10), 'x', 0x1F);
    Probe* box = probe(TRect(5, 2, 15, 5), 'S', 0x4F);
    // The box covers columns 5 to 14 on screen rows 3 to 5. With a shadow of 2 x 1 cells the dark
    // part is columns 15 and 16 on rows 4 to 6, plus row 6 from column 7 on; the cells just
    // outside it keep 0x1F.
    box->setState(sfShadow, True);
    // Screen rows are one below the desktop's.
    EXPECT_EQ(ch(15, 4), uint32_t('x'));
    EXPECT_EQ(attr(15, 4), shadowAttr);
    EXPECT_EQ(attr(16, 4), shadowAttr);
    EXPECT_EQ(attr(17, 4), 0x1F);
    EXPECT_EQ(attr(15, 3), 0x1F); // the first row of the view casts no shadow to its right
    EXPECT_EQ(attr(7, 6), shadowAttr);
    EXPECT_EQ(attr(6, 6), 0x1F); // the shadow starts two columns in
    EXPECT_EQ(attr(16, 6), shadowAttr);
    EXPECT_EQ(attr(7, 7), 0x1F);
    // A view behind that draws again stays in the shadow.
    back->drawView();
    EXPECT_EQ(attr(16, 6), shadowAttr);
    EXPECT_EQ(ch(16, 6), uint32_t('x'));
    box->setState(sfShadow, False);
    EXPECT_EQ(attr(16, 6), 0x1F);
}

TEST_F(DrawingTest, MovingAShadowedViewTakesItsShadowAlong)
{
    Probe* box = probe(TRect(5, 2, 15, 5), 'S', 0x4F);
    box->setState(sfShadow, True);
    EXPECT_EQ(attr(16, 6), shadowAttr);
    box->moveTo(30, 10);
    EXPECT_EQ(attr(16, 6), 0x71);
    EXPECT_EQ(ch(16, 6), lightShade);
    EXPECT_EQ(attr(41, 14), shadowAttr);
    box->hide();
    EXPECT_EQ(attr(41, 14), 0x71);
}

TEST_F(DrawingTest, CentredViewsAreCentredInTheirOwnerWhenInserted)
{
    Probe* p = new Probe(TRect(0, 0, 20, 5), "centred");
    // The option has to be set before insert, which is when the position is worked out: (80 - 20)
    // / 2 = 30 across and (23 - 5) / 2 = 9 down in the 80 x 23 desktop.
    p->options |= ofCentered;
    desk().insert(p);
    EXPECT_EQ(p->getBounds(), TRect(30, 9, 50, 14));
}

TEST_F(DrawingTest, WritesAreClippedToTheViewAndItsOwners)
{
    TGroup* group = new TGroup(TRect(10, 5, 20, 10));
    desk().insert(group);
    // The probe sticks out of the group on all four sides. Its origin falls on screen column 10 -
    // 3 = 7 and row 1 + 5 - 2 = 4, while the group shows only columns 10 to 19 on rows 6 to 10.
    Probe* wide = new Probe(TRect(-3, -2, 30, 30), "wide", nullptr, 'W', 0x5F);
    group->insert(wide);
    EXPECT_EQ(ch(9, 6), lightShade);
    EXPECT_EQ(ch(10, 6), uint32_t('W'));
    EXPECT_EQ(ch(19, 10), uint32_t('W'));
    EXPECT_EQ(ch(20, 10), lightShade);
    EXPECT_EQ(ch(10, 11), lightShade);
    // writeStr and writeChar stay inside too.
    wide->writeStr(10, 3, "0123456789", 0x01);
    // Column 10 of the probe is screen column 17 and its row 3 is screen row 7, so three digits
    // fit before the group ends at column 19.
    EXPECT_EQ(text(10, 7, 10), "WWWWWWW012");
    EXPECT_EQ(ch(20, 7), lightShade);
}

// A group that draws a frame of its own around its subviews.
class BoxGroup : public TGroup {
public:
    BoxGroup(const TRect& r) : TGroup(r) {}
    int draws = 0;
    void draw() override
    {
        ++draws;
        TGroup::draw();
    }
};

TEST_F(DrawingTest, ABufferedGroupKeepsItsPictureAndShowsItAgainWithoutRedrawingSubviews)
{
    BoxGroup* group = new BoxGroup(TRect(10, 5, 20, 10));
    ASSERT_TRUE(group->options & ofBuffered);
    Probe* inner = new Probe(TRect(0, 0, 10, 5), "inner", nullptr, 'I', 0x3F);
    group->insert(inner);
    desk().insert(group);
    ASSERT_NE(group->buffer, nullptr);
    EXPECT_EQ(ch(12, 7), uint32_t('I'));
    // Taken after the first display. Covering and uncovering must leave the count unchanged, which
    // shows that the picture came from the group's buffer and not from the subview.
    int innerDraws = inner->draws;
    Probe* cover = probe(TRect(0, 0, 40, 20), 'C', 0x07);
    EXPECT_EQ(ch(12, 7), uint32_t('C'));
    cover->hide();
    EXPECT_EQ(ch(12, 7), uint32_t('I'));
    EXPECT_EQ(inner->draws, innerDraws);
}

TEST_F(DrawingTest, ALockedGroupShowsItsChangesOnlyWhenUnlocked)
{
    TGroup* group = new TGroup(TRect(10, 5, 20, 10));
    Probe* inner = new Probe(TRect(0, 0, 10, 5), "inner", nullptr, 'I', 0x3F);
    group->insert(inner);
    desk().insert(group);
    group->lock();
    inner->fill = 'J';
    // The probe does draw, but into the group's buffer; the lock keeps that from the screen, and
    // unlock() copies the buffer out.
    inner->drawView();
    EXPECT_EQ(ch(12, 7), uint32_t('I'));
    group->unlock();
    EXPECT_EQ(ch(12, 7), uint32_t('J'));
}

TEST_F(DrawingTest, AnUnbufferedGroupDrawsStraightThrough)
{
    TGroup* group = new TGroup(TRect(10, 5, 20, 10));
    // Cleared before insert, so the group never gets a buffer. Without one, lock() has nowhere to
    // hold changes back, and J shows at once.
    group->options &= ushort(~ofBuffered);
    Probe* inner = new Probe(TRect(0, 0, 10, 5), "inner", nullptr, 'I', 0x3F);
    group->insert(inner);
    desk().insert(group);
    EXPECT_EQ(group->buffer, nullptr);
    group->lock();
    inner->fill = 'J';
    inner->drawView();
    EXPECT_EQ(ch(12, 7), uint32_t('J'));
    group->unlock();
}

TEST_F(DrawingTest, ViewsOutsideTheScreenOrNotInsertedDrawNothing)
{
    // Lives on the stack and has no owner, so it is never exposed. drawView() calls draw() only
    // for an exposed view, which is why the count stays 0.
    Probe loose(TRect(0, 0, 5, 5), "loose", nullptr, 'L', 0x07);
    EXPECT_FALSE(loose.exposed());
    loose.drawView();
    EXPECT_EQ(loose.draws, 0);
    Probe* covered = probe(TRect(2, 2, 4, 4), 'c', 0x07);
    probe(TRect(0, 0, 10, 10), 'o', 0x07);
    EXPECT_FALSE(covered->exposed());
    Probe* off = probe(TRect(100, 2, 104, 4), 'f', 0x07);
    EXPECT_FALSE(off->exposed());
}

TEST_F(DrawingTest, AWideCharacterCutByAViewInFrontShowsAsABlank)
{
    class WideText : public TView {
    public:
        WideText(const TRect& r) : TView(r) {}
        void draw() override
        {
            TDrawBuffer b;
            b.moveChar(0, ' ', 0x07, ushort(size.x));
            // Three characters of two columns each, filling columns 0-1, 2-3 and 4-5. The probe at
            // column 3 takes only the right half of the middle one, and half a character cannot be
            // shown.
            b.moveStr(0, "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 0x07);
            writeLine(0, 0, short(size.x), 1, b);
        }
    };
    desk().insert(new WideText(TRect(0, 0, 6, 1)));
    EXPECT_EQ(text(0, 1, 6), "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD");
    probe(TRect(3, 0, 4, 1), '|', 0x07);
    // The middle character lost its second half: its first half is blank, the others stay.
    EXPECT_EQ(ch(2, 1), uint32_t(' '));
    EXPECT_EQ(ch(3, 1), uint32_t('|'));
    EXPECT_EQ(text(0, 1, 6), "\xE4\xB8\xAD |\xE4\xB8\xAD");
}

// A focused view with its cursor shown.
class CursorView : public Probe {
public:
    // Without ofSelectable, select() would not make the view current, and an unfocused view shows
    // no cursor.
    CursorView(const TRect& r) : Probe(r, "cursor", nullptr, 'k', 0x07) { options |= ofSelectable; }
};

TEST_F(DrawingTest, TheCursorShowsWhereTheFocusedViewPutsItUnlessCovered)
{
    CursorView* v = new CursorView(TRect(10, 5, 20, 8));
    desk().insert(v);
    v->select();
    v->showCursor();
    v->setCursor(3, 1);
    TScreen::flushScreen();
    EXPECT_TRUE(driver.cursorVisible());
    EXPECT_EQ(driver.cursorPos(), (TPoint{13, 7}));
    Probe* cover = probe(TRect(12, 5, 14, 8), 'c', 0x07);
    // The cover spans columns 12 and 13 and so hides the cursor's cell. Setting the same position
    // again has the visibility worked out afresh before the flush.
    v->setCursor(3, 1);
    TScreen::flushScreen();
    EXPECT_FALSE(driver.cursorVisible());
    cover->hide();
    v->setCursor(3, 1);
    TScreen::flushScreen();
    EXPECT_TRUE(driver.cursorVisible());
    v->hideCursor();
    TScreen::flushScreen();
    EXPECT_FALSE(driver.cursorVisible());
}

TEST_F(DrawingTest, TheScreenIsSentOnlyWhenSomethingChanged)
{
    TScreen::flushScreen();
    int flushes = driver.flushCount();
    TScreen::flushScreen();
    EXPECT_EQ(driver.flushCount(), flushes);
    probe(TRect(0, 0, 1, 1), 'z', 0x07);
    TScreen::flushScreen();
    EXPECT_EQ(driver.flushCount(), flushes + 1);
}

TEST_F(DrawingTest, AResizeOfTheTerminalResizesTheScreenAndTheViews)
{
    driver.resize(100, 30);
    driver.check([&] {
        EXPECT_EQ(TScreen::screenWidth, 100);
        EXPECT_EQ(TScreen::screenHeight, 30);
        EXPECT_EQ(app->getBounds(), TRect(0, 0, 100, 30));
        EXPECT_EQ(desk().getBounds(), TRect(0, 1, 100, 29));
        EXPECT_EQ(static_cast<TView*>(TProgram::statusLine)->getBounds(), TRect(0, 29, 100, 30));
        EXPECT_EQ(driver.charAt(99, 28), lightShade);
        EXPECT_EQ(driver.rowText(29).substr(0, 9), " F2 Two  ");
    });
    driver.resize(60, 12);
    driver.check([&] {
        EXPECT_EQ(desk().getBounds(), TRect(0, 1, 60, 11));
        EXPECT_EQ(driver.rowText(11).substr(0, 9), " F2 Two  ");
        EXPECT_EQ(driver.charAt(59, 10), lightShade);
    });
    driver.key(kbAltX);
    app->run();
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

TEST_F(DrawingTest, GrowModesFollowTheOwner)
{
    TGroup* group = new TGroup(TRect(0, 0, 20, 10));
    desk().insert(group);
    Probe* right = new Probe(TRect(15, 2, 18, 4), "right");
    right->growMode = gfGrowLoX | gfGrowHiX;
    Probe* all = new Probe(TRect(1, 1, 19, 9), "all");
    all->growMode = gfGrowHiX | gfGrowHiY;
    Probe* rel = new Probe(TRect(10, 5, 20, 10), "rel");
    rel->growMode = gfGrowAll | gfGrowRel;
    group->insert(right);
    group->insert(all);
    group->insert(rel);
    TRect bigger(0, 0, 40, 20);
    // The group doubles from 20 x 10 to 40 x 20. With both x edges growing, the first view shifts
    // by 20 and keeps its width; with the lower right corner growing, the second gets 20 wider and
    // 10 taller; the relative one scales, 10 * 40 / 20 = 20 and 5 * 20 / 10 = 10.
    group->changeBounds(bigger);
    EXPECT_EQ(right->getBounds(), TRect(35, 2, 38, 4));
    EXPECT_EQ(all->getBounds(), TRect(1, 1, 39, 19));
    EXPECT_EQ(rel->getBounds(), TRect(20, 10, 40, 20));
}

// A screen smaller than a window squeezes it to the desktop; what lay inside its frame stays
// inside it (the frame line stays whole), a view that reached its edge stays inside the window,
// and back at full size every view has its bounds again.
TEST_F(DrawingTest, ASqueezedWindowKeepsItsViewsInsideItsFrame)
{
    TDialog* window = new TDialog(TRect(0, 0, 60, 20), "W");
    Probe* inside = new Probe(TRect(2, 2, 57, 18), "inside", nullptr, 'i', 0x1F);
    // Its right edge is the window's own, column 60, so it lies over the frame and is held only to
    // the window's size. The other probe ends at (57, 18) and must stay one cell short of the
    // window's edges.
    Probe* onEdge = new Probe(TRect(50, 5, 60, 8), "onEdge", nullptr, 'e', 0x1F);
    window->insert(inside);
    window->insert(onEdge);
    desk().insert(window);
    const TPoint sizes[] = {{20, 5}, {30, 8}, {12, 4}, {45, 12}, {3, 3}};
    // s is captured by value because the check runs later, from app->run(), when the loop is over.
    for (TPoint s : sizes)
        driver.resize(s.x, s.y).check([&, s] {
            const TPoint w = window->size;
            const std::string at = std::to_string(s.x) + " x " + std::to_string(s.y);
            // Menu bar and status line take two rows: at 20 x 5 the window becomes 20 x 3. A
            // failed ASSERT leaves only this lambda, not the test.
            ASSERT_EQ(w, (TPoint{std::min(s.x, 60), std::min(s.y - 2, 20)})) << at;
            // A view of no size shows nothing wherever it stands.
            auto within = [](TView* v, TPoint room) {
                return v->size.x == 0 || v->size.y == 0 ||
                       (v->getBounds().b.x <= room.x && v->getBounds().b.y <= room.y);
            };
            EXPECT_TRUE(within(onEdge, w)) << at;
            EXPECT_TRUE(within(inside, w - TPoint{1, 1})) << at;
            // The frame's bottom line on the screen: corners and lines, nothing of a probe.
            if (w.y >= 2 && w.x >= 2) {
                // The window stands at the desktop's top, so its last row, w.y - 1, is one lower
                // on the screen. At 3 x 3 only one row is left, and the frame is not looked at.
                int bottom = 1 + w.y - 1;
                EXPECT_EQ(driver.charAt(0, bottom), 0x255Au) << at;
                for (int x = 1; x < w.x - 1; ++x)
                    EXPECT_EQ(driver.charAt(x, bottom), 0x2550u) << at << ", column " << x;
                EXPECT_EQ(driver.charAt(w.x - 1, bottom), 0x255Du) << at;
            }
        });
    driver.resize(80, 25).check([&] {
        EXPECT_EQ(window->getBounds(), TRect(0, 0, 60, 20));
        EXPECT_EQ(inside->getBounds(), TRect(2, 2, 57, 18));
        EXPECT_EQ(onEdge->getBounds(), TRect(50, 5, 60, 8));
    });
    driver.key(kbAltX);
    app->run();
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// A squeezed window that is moved stays squeezed: at the next size its views stay inside its
// frame where it now stands, and once there is room again it has its full size back, where it
// was moved to.
TEST_F(DrawingTest, ASqueezedWindowThatIsMovedKeepsItsViewsInsideAndComesBackWhole)
{
    TDialog* window = new TDialog(TRect(0, 0, 60, 20), "W");
    Probe* inside = new Probe(TRect(2, 2, 57, 18), "inside", nullptr, 'i', 0x1F);
    window->insert(inside);
    desk().insert(window);
    driver.resize(45, 30).check([&] {
        ASSERT_EQ(window->size, (TPoint{45, 20}));
        window->moveTo(0, 5);
    });
    driver.resize(50, 30).check([&] {
        // The width grows to the 50 columns there are. The probe would end at 57 and is cut to 49,
        // which leaves column 49 to the frame.
        EXPECT_EQ(window->getBounds(), TRect(0, 5, 50, 25));
        EXPECT_EQ(inside->getBounds(), TRect(2, 2, 49, 18));
        // Desktop row 0 is screen row 1, the window starts at row 5, and its last row is 19 below
        // that: 25.
        const int bottom = 1 + 5 + 19;
        EXPECT_EQ(driver.charAt(0, bottom), 0x255Au);
        for (int x = 1; x < 49; ++x)
            EXPECT_EQ(driver.charAt(x, bottom), 0x2550u) << "column " << x;
        for (int y = 7; y < bottom; ++y)
            EXPECT_EQ(driver.charAt(49, y), 0x2551u) << "row " << y;
    });
    driver.resize(80, 25).check([&] {
        // The window now ends at row 25 of a desktop with 23 rows. Its height of 20 would fit, so
        // it is not squeezed and hangs over the bottom instead.
        EXPECT_EQ(window->getBounds(), TRect(0, 5, 60, 25));
        EXPECT_EQ(inside->getBounds(), TRect(2, 2, 57, 18));
    });
    driver.key(kbAltX);
    app->run();
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

} // namespace
