/*
 * Checks how windows and dialogs draw their frames, icons and shadows, and how they answer the
 * mouse, the keyboard and close commands. Tests that need the event loop build a view, queue
 * checks and input in the wanted order, and call runDialog last, which plays the queue while the
 * view is modal. A check therefore sees the state left by the events queued before it, and the
 * queue has to finish with something that ends the loop. The remaining tests call the view
 * directly, without a modal loop.
 */
#include "tvision_controls/controlsharness.h"

namespace {

class WindowTest : public ControlsTest {
protected:
    // Expects the frame's four corners and one cell of each side.
    void expectFrameLines(TView* w, bool doubleLines)
    {
        // The last column and row: a 30 by 10 window gives r = 29 and b = 9. The view must be at
        // least 3 by 3, or the cells at index 1 below would be corners instead of sides.
        int r = w->size.x - 1, b = w->size.y - 1;
        EXPECT_EQ(charAt(w, 0, 0), doubleLines ? glyph::dTopLeft : glyph::sTopLeft);
        EXPECT_EQ(charAt(w, r, 0), doubleLines ? glyph::dTopRight : glyph::sTopRight);
        EXPECT_EQ(charAt(w, 0, b), doubleLines ? glyph::dBottomLeft : glyph::sBottomLeft);
        EXPECT_EQ(charAt(w, r, b), doubleLines ? glyph::dBottomRight : glyph::sBottomRight);
        // Column 1 lies before the close icon, which starts at column 2, so this cell shows the
        // plain line with or without the icon.
        EXPECT_EQ(charAt(w, 1, 0), doubleLines ? glyph::dHorizontal : glyph::sHorizontal);
        EXPECT_EQ(charAt(w, 1, b), doubleLines ? glyph::dHorizontal : glyph::sHorizontal);
        EXPECT_EQ(charAt(w, 0, 1), doubleLines ? glyph::dVertical : glyph::sVertical);
        EXPECT_EQ(charAt(w, r, 1), doubleLines ? glyph::dVertical : glyph::sVertical);
    }
};

// Ends the modal loop from a check: the loop ends after the event that follows.
void endFromCheck(THeadlessDriver& driver, TView* view, ushort command)
{
    // Captured by value: the check runs after this function has returned, when its parameters no
    // longer exist.
    driver.check([=] { view->endModal(command); });
    driver.key(kbF12);
}

TEST_F(WindowTest, ActiveDialogFrameIsDoubleLinedWithCentredTitleAndCloseIcon)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "About");
    // Capturing by reference works because runDialog plays the check before the test's locals go
    // out of scope.
    check([&] {
        expectFrameLines(dialog, true);
        // 30 wide, title of 5: it starts at (30 - 5) / 2 = 12, with a blank on either side.
        EXPECT_EQ(textAt(dialog, 11, 0, 7), " About ");
        EXPECT_EQ(textAt(dialog, 2, 0, 3), "[\u25A0]");
        EXPECT_EQ(attrAt(dialog, 2, 0), grayDialog::frameActive);
        // Within the icon's three cells, the middle one has the icon colour, while the brackets at
        // 2 and 4 keep the frame's.
        EXPECT_EQ(attrAt(dialog, 3, 0), grayDialog::frameIcon);
        EXPECT_EQ(attrAt(dialog, 4, 0), grayDialog::frameActive);
        EXPECT_EQ(attrAt(dialog, 12, 0), grayDialog::frameActive);
        EXPECT_EQ(attrAt(dialog, 0, 5), grayDialog::frameActive);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

// Selecting another window makes a window inactive. (A modal dialog run over a window leaves
// that window selected, so it keeps its active frame.)
TEST_F(WindowTest, InactiveDialogFrameIsSingleLinedWithoutIcons)
{
    TDialog* behind = new TDialog(TRect(0, 0, 30, 10), "Behind");
    TProgram::deskTop->insert(behind);
    TDialog* other = new TDialog(TRect(40, 0, 70, 10), "Other");
    TProgram::deskTop->insert(other);
    TDialog* front = new TDialog(TRect(40, 12, 70, 20), "Front");
    check([&] {
        expectFrameLines(behind, false);
        // The cells at 2 to 4, where an active frame has its close icon, show the plain line.
        EXPECT_EQ(textAt(behind, 2, 0, 3), "\u2500\u2500\u2500");
        EXPECT_EQ(attrAt(behind, 0, 0), grayDialog::framePassive);
        EXPECT_EQ(attrAt(behind, 12, 0), grayDialog::framePassive);
        // The title stays when the frame is passive: 6 letters start at (30 - 6) / 2 = 12, with
        // the blank before them at 11.
        EXPECT_EQ(textAt(behind, 11, 0, 8), " Behind ");
        expectFrameLines(other, true);
        expectFrameLines(front, true);
    });
    driver.key(kbEsc);
    runDialog(front);
    // These two were inserted by the test and not run by runDialog, so the test destroys them
    // itself.
    TObject::destroy(other);
    TObject::destroy(behind);
}

TEST_F(WindowTest, NoCloseIconWithoutWfClose)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Plain");
    // The complement is computed as an int, so it is cast back to the width of the flags. This
    // comes before runDialog, so the frame is drawn without the flag.
    dialog->flags &= uchar(~wfClose);
    // Covers the icon's three cells and the one before them.
    check([&] { EXPECT_EQ(textAt(dialog, 1, 0, 4), "\u2550\u2550\u2550\u2550"); });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(WindowTest, LongTitleIsCutToTheWidthLessTen)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 20, 6), "A title much too long");
    check([&] {
        // Room for 10 cells, centred at (20 - 10) / 2 = 5.
        EXPECT_EQ(textAt(dialog, 5, 0, 11), "A title mu ");
        EXPECT_EQ(textAt(dialog, 4, 0, 1), "]"); // the close icon ends where the blank was
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

struct PaletteCase {
    const char* name;
    short palette;
    TColorAttr active;
};
// googletest finds this overload by argument type and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowPaletteTest : public ControlsTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(WindowPaletteTest, ActiveFrameColour)
{
    TWindow* window = new TWindow(TRect(5, 3, 35, 13), "W", wnNoNumber);
    // Set before the window is run, so that the frame is drawn with the palette of the case.
    window->palette = GetParam().palette;
    check([&] { EXPECT_EQ(attrAt(window, 0, 0), GetParam().active); });
    // A plain TWindow does not turn Esc into a cancel as TDialog does, so the loop is ended from a
    // check.
    endFromCheck(driver, window, cmCancel);
    runDialog(window);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPaletteTest,
                         ::testing::Values(PaletteCase{"Blue", wpBlueWindow, 0x1F},
                                           PaletteCase{"Cyan", wpCyanWindow, 0x3F},
                                           PaletteCase{"Gray", wpGrayWindow, 0x7F}),
                         [](const ::testing::TestParamInfo<PaletteCase>& testInfo) {
                             // googletest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(testInfo.param.name);
                         });

TEST_F(WindowTest, WindowFrameShowsNumberZoomIconAndResizeCorner)
{
    TWindow* window = new TWindow(TRect(5, 3, 35, 13), "W", 3);
    check([&] {
        // The number stands 7 cells before the right edge, at column 23 here, and the zoom icon
        // begins 5 before it, at column 25.
        EXPECT_EQ(charAt(window, 30 - 7, 0), uint32_t('3'));
        EXPECT_EQ(textAt(window, 25, 0, 3), "[\u2191]");
        EXPECT_EQ(attrAt(window, 26, 0), 0x1A); // the blue window's icon colour
        // The bottom right corner at columns 28 and 29 is single-lined, although the window is
        // active.
        EXPECT_EQ(textAt(window, 28, 9, 2), "\u2500\u2518");
    });
    endFromCheck(driver, window, cmCancel);
    runDialog(window);
}

TEST_F(WindowTest, ClickOnTheZoomIconZoomsAndShowsTheUnzoomIcon)
{
    TWindow* window = new TWindow(TRect(5, 3, 35, 13), "W", wnNoNumber);
    // The middle cell of the zoom icon, which covers columns 25 to 27 of a window 30 wide.
    driver.click(at(window, 26, 0));
    check([&] {
        EXPECT_EQ(window->getBounds(), TProgram::deskTop->getExtent());
        // The position is taken from the new width, since the icon has moved with the right edge.
        EXPECT_EQ(textAt(window, window->size.x - 5, 0, 3), "[\u2195]");
    });
    endFromCheck(driver, window, cmCancel);
    runDialog(window);
}

TEST_F(WindowTest, ClickOnCloseIconOfModalDialogEndsItWithCancel)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Close me");
    driver.click(at(dialog, 3, 0));
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

// The result tells whether the dialog survived: had the press closed it, runDialog would return
// cmCancel before Alt-O could press the button and give cmOK.
TEST_F(WindowTest, CloseIconPressedButReleasedElsewhereDoesNothing)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Close me");
    TButton* ok = new TButton(TRect(2, 6, 12, 8), "~O~K", cmOK, bfNormal);
    dialog->insert(ok);
    driver.mouseDown(at(dialog, 3, 0));
    driver.mouseMove(at(dialog, 8, 2));
    driver.mouseUp(at(dialog, 8, 2));
    driver.key(kbAltO);
    EXPECT_EQ(runDialog(dialog), cmOK);
}

TEST_F(WindowTest, CloseCommandClosesAModelessWindow)
{
    // Static because a member function of a local class cannot use the automatic variables around
    // it. It is set again on the next line, so that a repeated run starts afresh.
    static bool destroyed;
    destroyed = false;
    struct Watched : TWindow {
        // TWindowInit is a virtual base, so the most derived class has to initialise it; the
        // initialiser inside TWindow's constructor is skipped here.
        Watched() : TWindowInit(&TWindow::initFrame), TWindow(TRect(0, 0, 20, 8), "W", wnNoNumber)
        {
        }
        ~Watched() override { destroyed = true; }
    };
    TWindow* window = new Watched;
    TProgram::deskTop->insert(window);
    // message() hands the event over at once, without the event queue, so the result can be read
    // on the next line. The window pointer dangles from here on.
    message(window, evCommand, cmClose, window);
    EXPECT_TRUE(destroyed);
}

TEST_F(WindowTest, CloseCommandForAnotherWindowIsIgnored)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "D");
    TButton* ok = new TButton(TRect(2, 6, 12, 8), "~O~K", cmOK, bfNormal);
    dialog->insert(ok);
    TEvent close;
    close.what = evCommand;
    close.message.command = cmClose;
    // A close command carries the window it is meant for. With the button there instead, the
    // dialog has to stay open until Alt-O ends it with cmOK.
    close.message.infoPtr = ok; // not the dialog
    driver.event(close);
    driver.key(kbAltO);
    EXPECT_EQ(runDialog(dialog), cmOK);
}

TEST_F(WindowTest, DraggingTheTopLineMovesTheWindow)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Drag");
    // Column 8 is on the top line but clear of the close icon and the title. The point is taken
    // once, before the move, because the later mouse positions are offsets from where the drag
    // began.
    TPoint grab = at(dialog, 8, 0);
    driver.mouseDown(grab);
    driver.mouseMove({grab.x + 5, grab.y + 3});
    driver.mouseUp({grab.x + 5, grab.y + 3});
    // The origin follows the mouse: 5 + 5 = 10 across and 3 + 3 = 6 down.
    check([&] {
        EXPECT_EQ(dialog->origin.x, 10);
        EXPECT_EQ(dialog->origin.y, 6);
        EXPECT_EQ(charAt(dialog, 0, 0), glyph::dTopLeft);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(WindowTest, DialogWithoutWfMoveStaysPut)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Fixed");
    dialog->flags &= uchar(~wfMove);
    TPoint grab = at(dialog, 8, 0);
    driver.mouseDown(grab);
    driver.mouseMove({grab.x + 5, grab.y + 3});
    driver.mouseUp({grab.x + 5, grab.y + 3});
    // With wfMove set, the same drag would give 10.
    check([&] { EXPECT_EQ(dialog->origin.x, 5); });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(WindowTest, ShadowFallsRightAndBelow)
{
    TDialog* dialog = new TDialog(TRect(5, 3, 35, 13), "Shadow");
    check([&] {
        // Two columns to the right from the second row, one row below from the third column.
        for (int y = 1; y <= 10; y++) {
            EXPECT_EQ(attrAt(dialog, 30, y), shadowAttr) << y;
            EXPECT_EQ(attrAt(dialog, 31, y), shadowAttr) << y;
        }
        for (int x = 2; x <= 31; x++)
            EXPECT_EQ(attrAt(dialog, x, 10), shadowAttr) << x;
        // These three cells border the shadow: above its right strip, left of its bottom strip,
        // and one column beyond it. The coordinates are relative to the dialog and may lie outside
        // it.
        EXPECT_NE(attrAt(dialog, 30, 0), shadowAttr);
        EXPECT_NE(attrAt(dialog, 1, 10), shadowAttr);
        EXPECT_NE(attrAt(dialog, 32, 5), shadowAttr);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

struct ScrollBarPlaceCase {
    const char* name;
    ushort options;
    TRect bounds;
    bool postProcess;
};
void PrintTo(const ScrollBarPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardScrollBarTest : public ControlsTest,
                              public ::testing::WithParamInterface<ScrollBarPlaceCase> {};

// A vertical bar takes the right column and leaves out both corners, rows 1 to 8 of 10. A
// horizontal one takes the bottom row from column 2 to 27, clear of the corners. sbHandleKeyboard
// changes no bounds but sets ofPostProcess.
TEST_P(StandardScrollBarTest, PlacedOnTheFrameAndInserted)
{
    const ScrollBarPlaceCase& c = GetParam();
    TWindow* window = new TWindow(TRect(0, 0, 30, 10), "W", wnNoNumber);
    TScrollBar* bar = window->standardScrollBar(c.options);
    EXPECT_EQ(bar->getBounds(), c.bounds);
    EXPECT_EQ(bar->owner, window);
    EXPECT_EQ((bar->options & ofPostProcess) != 0, c.postProcess);
    // The window owns the bar, so destroying the window frees both.
    TObject::destroy(window);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardScrollBarTest,
    ::testing::Values(ScrollBarPlaceCase{"Vertical", sbVertical, TRect(29, 1, 30, 9), false},
                      ScrollBarPlaceCase{"VerticalKeys", sbVertical | sbHandleKeyboard,
                                         TRect(29, 1, 30, 9), true},
                      ScrollBarPlaceCase{"Horizontal", sbHorizontal, TRect(2, 9, 28, 10), false},
                      ScrollBarPlaceCase{"HorizontalKeys", sbHorizontal | sbHandleKeyboard,
                                         TRect(2, 9, 28, 10), true}),
    [](const ::testing::TestParamInfo<ScrollBarPlaceCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(WindowTest, TabAndShiftTabFollowInsertionOrderOverSelectableViews)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 40, 12), "Tabs");
    TInputLine* a = new TInputLine(TRect(2, 2, 20, 3), 10);
    dialog->insert(a);
    dialog->insert(new TStaticText(TRect(2, 3, 20, 4), "not selectable"));
    TInputLine* b = new TInputLine(TRect(2, 4, 20, 5), 10);
    dialog->insert(b);
    TInputLine* c = new TInputLine(TRect(2, 6, 20, 7), 10);
    dialog->insert(c);
    check([&] { EXPECT_EQ(dialog->current, c); }); // the last inserted
    // From the last view Tab wraps round to the first, and the static text between a and b is
    // passed over. Shift-Tab below takes the same ring backwards.
    driver.key(kbTab);
    check([&] { EXPECT_EQ(dialog->current, a); });
    driver.key(kbTab);
    check([&] { EXPECT_EQ(dialog->current, b); });
    driver.key(kbShiftTab);
    check([&] { EXPECT_EQ(dialog->current, a); });
    driver.key(kbShiftTab);
    check([&] { EXPECT_EQ(dialog->current, c); });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(WindowTest, ZoomFillsTheOwnerAndZoomingAgainRestores)
{
    TWindow* window = new TWindow(TRect(5, 3, 35, 13), "W", wnNoNumber);
    // zoom() takes its size from the owner, so the window has to be inserted first.
    TProgram::deskTop->insert(window);
    window->zoom();
    EXPECT_EQ(window->getBounds(), TProgram::deskTop->getExtent());
    window->zoom();
    EXPECT_EQ(window->getBounds(), TRect(5, 3, 35, 13));
    TObject::destroy(window);
}

TEST_F(WindowTest, DialogDefaults)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 10), "D");
    // Compared as a whole, so a dialog must also lack the flags for growing and zooming.
    EXPECT_EQ(dialog->flags, wfMove | wfClose);
    EXPECT_EQ(dialog->growMode, 0);
    EXPECT_EQ(dialog->number, wnNoNumber);
    EXPECT_EQ(dialog->palette, dpGrayDialog);
    EXPECT_STREQ(dialog->getTitle(0), "D");
    EXPECT_TRUE(dialog->getState(sfShadow));
    EXPECT_NE(dialog->frame, nullptr);
    TObject::destroy(dialog);
}

} // namespace
