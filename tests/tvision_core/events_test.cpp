/*
 * Tests how events travel: through a single group, through the loops of a whole application, and
 * out of the scripted driver by itself. The group tests call handleEvent() directly and read a
 * shared log to see who got the event. The loop tests queue keys, clicks and checks first and then
 * call execView() or run(), which plays them in order. A script therefore has to contain what ends
 * the loop; once it is used up, the next wait throws. Where a test makes its own application, the
 * driver is set before it and removed after it.
 */
#include "tvision_core/coreharness.h"

namespace {

TEvent keyEvent(ushort keyCode)
{
    TEvent e;
    e.what = evKeyDown;
    // keyCode shares its storage with charScan, so this also sets the character and scan code that
    // views read there.
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = 0;
    e.keyDown.textLength = 0;
    return e;
}

// The caller's what makes this a command or a broadcast; both carry the same message fields.
TEvent commandEvent(ushort what, ushort command, void* info = nullptr)
{
    TEvent e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
}

TEvent mouseDownAt(TPoint where)
{
    TEvent e;
    e.what = evMouseDown;
    e.mouse = MouseEventType{where, 0, 0, mbLeftButton, 0};
    return e;
}

// A group with a pre-processing, a post-processing, a focused and a plain view, inserted in
// that order, each writing to one log.
class PhaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = new TGroup(TRect(0, 0, 40, 10));
        // The group has no owner that could give it the focus, so its states are set directly.
        group->setState(sfSelected | sfFocused, True);
        pre = add("pre", TRect(0, 0, 10, 10), ofPreProcess);
        post = add("post", TRect(10, 0, 20, 10), ofPostProcess);
        focused = add("focused", TRect(20, 0, 30, 10), ofSelectable);
        plain = add("plain", TRect(30, 0, 40, 10), 0);
        // Selected last so that it ends up current; the log is then emptied of whatever building
        // the group put into it.
        focused->select();
        log.clear();
    }
    // Destroying the group takes its probes with it, so tests do not destroy probes themselves.
    // The log is a member and outlives them.
    void TearDown() override { TObject::destroy(group); }

    Probe* add(const char* name, TRect r, ushort opts)
    {
        Probe* p = new Probe(r, name, &log);
        p->options |= opts;
        group->insert(p);
        return p;
    }

    // Who saw the events, in order; the focus broadcasts of a selection left out.
    std::vector<std::string> whoSaw()
    {
        std::vector<std::string> names;
        // A broadcast counts only when it is the tests' own cmProbe.
        for (const Seen& s : log)
            if (s.what != evBroadcast || s.code == cmProbe)
                names.push_back(s.who);
        return names;
    }

    std::vector<Seen> log;
    TGroup* group = nullptr;
    Probe *pre = nullptr, *post = nullptr, *focused = nullptr, *plain = nullptr;
};

struct PhaseCase {
    const char* name;
    TEvent event;
};
// Lets a failed test print the case's name instead of the raw bytes of the event.
void PrintTo(const PhaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class FocusedEventPhaseTest : public PhaseTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(FocusedEventPhaseTest, GoesToPreProcessFocusedAndPostProcessViewsInThatOrder)
{
    // Works on a copy, because a view that clears the event changes it and the parameter has to
    // stay as it was made.
    TEvent e = GetParam().event;
    group->handleEvent(e);
    // plain is neither focused nor marked for a phase, so it does not appear.
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST_P(FocusedEventPhaseTest, StopsAtTheViewThatClearsIt)
{
    focused->clears = true;
    TEvent e = GetParam().event;
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"pre", "focused"}));
    EXPECT_EQ(e.what, evNothing);
    // Clearing leaves the view that did it in infoPtr; message() finds its handler the same way.
    EXPECT_EQ(e.message.infoPtr, focused);

    log.clear();
    // A pre-processing view that clears the event keeps it even from the focused view.
    pre->clears = true;
    e = GetParam().event;
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"pre"}));
}

TEST_P(FocusedEventPhaseTest, SkipsDisabledViews)
{
    pre->setState(sfDisabled, True);
    TEvent e = GetParam().event;
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"focused", "post"}));
}

INSTANTIATE_TEST_SUITE_P(Events, FocusedEventPhaseTest,
                         ::testing::Values(PhaseCase{"Key", keyEvent(kbF3)},
                                           PhaseCase{"Command", commandEvent(evCommand, cmProbe)}),
                         [](const ::testing::TestParamInfo<PhaseCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(PhaseTest, BroadcastsReachEveryViewFrontToBack)
{
    TEvent e = commandEvent(evBroadcast, cmProbe);
    group->handleEvent(e);
    // A newly inserted view goes in front, so front to back is the reverse of the order in
    // SetUp().
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"plain", "focused", "post", "pre"}));
}

TEST_F(PhaseTest, AViewOnlyGetsTheEventsOfItsMask)
{
    // The mask outranks the phase option: a key is not in evCommand, so post is passed over
    // although it asks for post-processing.
    post->eventMask = evCommand;
    TEvent e = keyEvent(kbF3);
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"pre", "focused"}));
}

TEST_F(PhaseTest, MouseEventsGoToTheFrontMostViewUnderTheMouse)
{
    // Column 25 lies in focused, which spans 20 to 29. It is selected already, so the click is not
    // used up by selecting it.
    TEvent e = mouseDownAt({25, 3});
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"focused"}));

    log.clear();
    // Inserted last, this view lies in front of focused at (25, 3). It is not selectable, so it
    // gets the click itself.
    Probe* cover = add("cover", TRect(22, 2, 28, 5), 0);
    e = mouseDownAt({25, 3});
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"cover"}));

    log.clear();
    cover->hide();
    e = mouseDownAt({25, 3});
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"focused"}));

    log.clear();
    // Column 45 is outside the 40 columns of the group: no view gets the click, and the event
    // comes back uncleared.
    e = mouseDownAt({45, 3});
    group->handleEvent(e);
    EXPECT_TRUE(whoSaw().empty());
    EXPECT_EQ(e.what, evMouseDown);
}

TEST_F(PhaseTest, ADisabledViewUnderTheMouseSwallowsNothingAndPassesNothingOn)
{
    Probe* cover = add("cover", TRect(22, 2, 28, 5), 0);
    // The search under the mouse still stops at the disabled view, so focused behind it does not
    // get the click instead.
    cover->setState(sfDisabled, True);
    TEvent e = mouseDownAt({25, 3});
    group->handleEvent(e);
    EXPECT_TRUE(whoSaw().empty());
}

TEST_F(PhaseTest, AClickSelectsASelectableViewAndIsConsumedUnlessFirstClick)
{
    Probe* other = add("other", TRect(0, 5, 40, 10), ofSelectable);
    // Inserting a selectable view may make it current, so the focus is put back before the click
    // that should move it.
    focused->select();
    log.clear();
    TEvent e = mouseDownAt({5, 7});
    group->handleEvent(e);
    EXPECT_EQ(group->current, other);
    // The click was used up by selecting the view, before the probe could log it.
    EXPECT_TRUE(whoSaw().empty());

    // With this option the click both selects the view and is passed on to it. Row 2 is above
    // other, which starts at row 5.
    focused->options |= ofFirstClick;
    e = mouseDownAt({25, 2});
    group->handleEvent(e);
    EXPECT_EQ(group->current, focused);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"focused"}));
}

TEST_F(PhaseTest, MouseCoordinatesAreGlobalThroughNestedGroups)
{
    TGroup* inner = new TGroup(TRect(5, 5, 15, 10));
    // Within the inner group at (5, 5) this covers global columns 7 and 8 on row 6. The click at
    // (8, 6) hits it only if both origins are subtracted.
    Probe* deep = new Probe(TRect(2, 1, 4, 2), "deep", &log);
    inner->insert(deep);
    group->insert(inner);
    TEvent e = mouseDownAt({8, 6});
    group->handleEvent(e);
    EXPECT_EQ(whoSaw(), (std::vector<std::string>{"deep"}));
}

TEST_F(PhaseTest, MessageReturnsTheHandlerOrNull)
{
    focused->clears = true;
    // The result is the view that cleared the event. Left uncleared, or sent to a null receiver,
    // the message gives null.
    EXPECT_EQ(message(group, evCommand, cmProbe, nullptr), focused);
    focused->clears = false;
    EXPECT_EQ(message(group, evCommand, cmProbe, nullptr), nullptr);
    EXPECT_EQ(message(nullptr, evCommand, cmProbe, nullptr), nullptr);
}

// Event loops of a whole application.

class LoopTest : public CoreTest {
protected:
    ModalBox* box(std::vector<Seen>* boxLog = nullptr)
    {
        // execView() takes the box out of the desktop again without destroying it, so the test
        // that made it has to.
        return new ModalBox(TRect(10, 3, 50, 15), boxLog);
    }
    TDeskTop& desk() { return *TProgram::deskTop; }
};

// A modal group that fills itself with the character of each key it gets; Esc ends it.
class Typist : public TGroup {
public:
    explicit Typist(const TRect& r) : TGroup(r) { options |= ofSelectable; }
    void draw() override
    {
        TDrawBuffer b;
        b.moveChar(0, fill, 0x07, ushort(size.x));
        writeLine(0, 0, short(size.x), short(size.y), b);
    }
    void handleEvent(TEvent& event) override
    {
        TGroup::handleEvent(event);
        if (event.what != evKeyDown)
            return;
        if (event.keyDown.keyCode == kbEsc) {
            endModal(cmCancel);
        } else {
            fill = char(event.keyDown.charScan.charCode);
            typed += fill;
            drawView();
        }
        // Esc is cleared as well, so no key gets past this group.
        clearEvent(event);
    }
    char fill = ' ';
    std::string typed;
};

TEST_F(LoopTest, KeysTypedAheadAreAllHandledBeforeTheScreenIsShownOnce)
{
    Typist* typist = new Typist(TRect(10, 3, 20, 5));
    // Filled in by the first check and read by the second, both of which run inside execView().
    int before = 0;
    driver.check([&] {
        before = driver.flushCount();
        EXPECT_EQ(driver.text(10, 4, 3), "   ");
    });
    driver.type("abcdef");
    // Six keys mean six calls of drawView(), but the screen is sent only when no typed key is
    // waiting. The count therefore rises by one, and only the last letter is seen.
    driver.check([&] {
        EXPECT_EQ(driver.flushCount(), before + 1) << "one update for the six keys";
        EXPECT_EQ(driver.text(10, 4, 3), "fff");
    });
    driver.key(kbEsc);
    EXPECT_EQ(desk().execView(typist), cmCancel);
    EXPECT_EQ(typist->typed, "abcdef") << "every key handled";
    TObject::destroy(typist);
}

TEST_F(LoopTest, AModalViewRunsUntilItEndsAndReturnsItsCommand)
{
    ModalBox* b = box();
    // x is not among the box's letters, so the loop has to carry on past it; o then ends it with
    // cmOK.
    driver.type("xo");
    EXPECT_EQ(desk().execView(b), cmOK);
    EXPECT_EQ(b->owner, nullptr);
    EXPECT_FALSE(b->getState(sfModal));
    EXPECT_EQ(driver.pendingSteps(), 0u);
    TObject::destroy(b);
}

TEST_F(LoopTest, TheModalLoopGoesOnUntilTheEndingIsValid)
{
    ModalBox* b = box();
    // The first y lowers this to 1 and n lowers it to 0, so the second y is accepted and its
    // command returned.
    b->refusals = 2;
    driver.type("yny");
    EXPECT_EQ(desk().execView(b), cmYes);
    EXPECT_EQ(b->validAsked, (std::vector<ushort>{cmYes, cmNo, cmYes}));
    TObject::destroy(b);
}

TEST_F(LoopTest, ModalLoopsNestAndPlayTheScriptInOrder)
{
    ModalBox* outer = box(&log);
    ModalBox* inner = box(&log);
    outer->inner = inner;
    driver.type("i");
    // Runs inside the inner loop, while the outer box is still busy handling its i key.
    driver.check([&] {
        EXPECT_EQ(TProgram::deskTop->current, inner);
        EXPECT_TRUE(inner->getState(sfModal));
    });
    driver.type("n");
    // By now n has ended the inner loop, and the outer box must be current again before it gets y.
    driver.check([&] { EXPECT_EQ(TProgram::deskTop->current, outer); });
    driver.type("y");
    EXPECT_EQ(desk().execView(outer), cmYes);
    EXPECT_EQ(outer->innerResult, cmNo);
    TObject::destroy(inner);
    TObject::destroy(outer);
}

TEST_F(LoopTest, TheModalViewHasTheFocusAndGivesItBack)
{
    Probe* before = new Probe(TRect(0, 0, 5, 5), "before");
    // Being selectable makes it current when it is inserted, so there is a view for the focus to
    // return to.
    before->options |= ofSelectable;
    desk().insert(before);
    ASSERT_EQ(desk().current, before);
    ModalBox* b = box();
    driver.check([&] {
        EXPECT_TRUE(b->getState(sfFocused));
        EXPECT_FALSE(before->getState(sfFocused));
        EXPECT_EQ(desk().current, b);
    });
    driver.type("o");
    desk().execView(b);
    EXPECT_EQ(desk().current, before);
    EXPECT_TRUE(before->getState(sfFocused | sfSelected));
    EXPECT_FALSE(b->getState(sfFocused));
    TObject::destroy(b);
}

TEST_F(LoopTest, ExecViewGivesBackTheCommandSet)
{
    ModalBox* b = box();
    // Disabled from within the loop, because execView() puts back the set it found on entry. A
    // change made before the call would stay.
    driver.check([] { TView::disableCommand(cmProbe); });
    driver.type("o");
    desk().execView(b);
    EXPECT_TRUE(TView::commandEnabled(cmProbe));
    TObject::destroy(b);
    EXPECT_EQ(desk().execView(nullptr), cmCancel);
}

TEST_F(LoopTest, TheStatusLineSeesEveryKeyFirstInEveryModalLoop)
{
    ModalBox* outer = box(&log);
    ModalBox* inner = box(&log);
    outer->inner = inner;
    // F2 and Enter reach the outer box as commands, i opens the inner box, and the same keys reach
    // that one as commands too. F3 has no status item and stays a key. The first o ends the inner
    // box and the second the outer one; the boxes clear i and o, so neither is logged.
    driver.key(kbF2).key(kbEnter).type("i").key(kbF2).key(kbEnter).key(kbF3).type("o").type("o");
    EXPECT_EQ(desk().execView(outer), cmOK);
    EXPECT_EQ(log, (std::vector<Seen>{{"box", evCommand, cmStatusF2},
                                      {"box", evCommand, cmStatusEnter},
                                      {"box", evCommand, cmStatusF2},
                                      {"box", evCommand, cmStatusEnter},
                                      {"box", evKeyDown, kbF3}}));
    TObject::destroy(inner);
    TObject::destroy(outer);
}

TEST_F(LoopTest, TheStatusLineLeavesKeysOfDisabledCommandsAlone)
{
    ModalBox* b = box(&log);
    // With its command disabled, F2 is not translated and reaches the box as a plain key.
    driver.check([] { TView::disableCommand(cmStatusF2); });
    driver.key(kbF2).type("o");
    desk().execView(b);
    EXPECT_EQ(log, (std::vector<Seen>{{"box", evKeyDown, kbF2}}));
    TObject::destroy(b);
}

TEST_F(LoopTest, AClickOnTheStatusLineGoesToItFromAModalLoop)
{
    ModalBox* b = box(&log);
    // Row 24 is the status line, and column 3 lies within the F2 item, which is drawn first.
    driver.click({3, 24});
    driver.type("o");
    desk().execView(b);
    // Stops the test here if nothing was logged, since front() must not be called on an empty
    // vector.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), (Seen{"box", evCommand, cmStatusF2}));
    TObject::destroy(b);
}

TEST_F(LoopTest, AClickElsewhereGoesToTheViewUnderTheMouse)
{
    ModalBox* b = box(&log);
    // On the screen this covers columns 11 to 14 and rows 5 and 6, so the click at (12, 5) falls
    // on its first row.
    Probe* inside = new Probe(TRect(1, 1, 5, 3), "inside", &log);
    b->insert(inside);
    // The box is at (10, 3) on the desktop, which starts on row 1.
    driver.mouseDown({12, 5}).mouseUp({12, 5}).type("o");
    desk().execView(b);
    ASSERT_GE(log.size(), 1u);
    // The probe logs the click without clearing it, so the box logs it as well afterwards; the
    // first entry is the one that counts.
    EXPECT_EQ(log[0].who, "inside");
    EXPECT_EQ(log[0].what, evMouseDown);
    TObject::destroy(b);
}

TEST_F(LoopTest, APutEventIsFetchedBeforeAnyInput)
{
    ModalBox* b = box(&log);
    TEvent first = commandEvent(evCommand, cmProbe);
    // The event is passed up to the application and kept there, so it is pending before the loop
    // starts and comes ahead of F3.
    b->putEvent(first);
    EXPECT_TRUE(TProgram::hasPendingEvent());
    driver.key(kbF3).type("o");
    desk().execView(b);
    EXPECT_FALSE(TProgram::hasPendingEvent());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (Seen{"box", evCommand, cmProbe}));
    EXPECT_EQ(log[1], (Seen{"box", evKeyDown, kbF3}));
    TObject::destroy(b);
}

TEST_F(LoopTest, OnlyOneEventIsPending)
{
    TEvent one = commandEvent(evCommand, cmProbe);
    TEvent two = commandEvent(evCommand, cmOK);
    app->putEvent(one);
    // There is a single place for a put event, so this one replaces the first.
    app->putEvent(two);
    TEvent got;
    app->getEvent(got);
    EXPECT_EQ(got.what, evCommand);
    EXPECT_EQ(got.message.command, cmOK);
    driver.key(kbF3);
    // The next event is the key, which shows that the replaced command was not kept somewhere
    // behind it.
    app->getEvent(got);
    EXPECT_EQ(got.what, evKeyDown);
}

TEST_F(LoopTest, EventAvailLooksWithoutWaitingOrLosingTheEvent)
{
    // With an empty script this look answers False, where a wait would throw.
    EXPECT_FALSE(app->eventAvail());
    driver.key(kbF3);
    EXPECT_TRUE(app->eventAvail());
    TEvent got;
    // The look had to take the key from the driver, but it was kept and is handed out here exactly
    // once.
    app->getEvent(got);
    EXPECT_EQ(got.what, evKeyDown);
    EXPECT_EQ(got.keyDown.keyCode, kbF3);
    EXPECT_FALSE(app->eventAvail());

    TEvent pending = commandEvent(evCommand, cmProbe);
    app->putEvent(pending);
    driver.key(kbF4);
    // Both a put event and a key are there now; the put event comes out first and the key is not
    // lost.
    EXPECT_TRUE(app->eventAvail());
    app->getEvent(got);
    EXPECT_EQ(got.what, evCommand);
    app->getEvent(got);
    EXPECT_EQ(got.keyDown.keyCode, kbF4);
}

TEST_F(LoopTest, QuitEndsRunAndSoDoesAQuitPostedBeforeRunStarts)
{
    driver.key(kbAltX);
    app->run();
    EXPECT_EQ(driver.pendingSteps(), 0u);

    TEvent quit = commandEvent(evCommand, cmQuit);
    app->putEvent(quit);
    app->run(); // the script is empty: any wait would throw
    SUCCEED();
}

TEST_F(LoopTest, TheApplicationGetsCommandsNoViewHandled)
{
    driver.key(kbF2).key(kbAltX);
    app->run();
    // cmQuit is not in the list, because the framework handles it before the application records
    // what is left.
    EXPECT_EQ(app->commands, (std::vector<ushort>{cmStatusF2}));
}

TEST_F(LoopTest, AnExhaustedScriptEndsEveryLoopAndLeavesTheDesktopClean)
{
    ModalBox* outer = box();
    ModalBox* inner = box();
    outer->inner = inner;
    driver.type("i");
    // i starts the inner loop, which then finds the script empty. The exception passes through
    // both execView() calls, and each has to take its view out and end its modal state on the way.
    EXPECT_THROW(desk().execView(outer), THeadlessDriver::ScriptExhausted);
    EXPECT_EQ(outer->owner, nullptr);
    EXPECT_EQ(inner->owner, nullptr);
    EXPECT_FALSE(outer->getState(sfModal));
    EXPECT_EQ(desk().current, nullptr);
    TObject::destroy(inner);
    TObject::destroy(outer);
    // The application still works after the exception; its own loop throws because the script is
    // still empty.
    EXPECT_THROW(app->run(), THeadlessDriver::ScriptExhausted);
}

TEST_F(LoopTest, IdleTellsTheViewsWhenTheCommandSetChanged)
{
    Probe* listener = new Probe(TRect(0, 0, 1, 1), "listener", &log);
    // Only broadcasts are let in, so the quit key and its command stay out of the log.
    listener->eventMask = evBroadcast;
    desk().insert(listener);
    TView::disableCommand(cmProbe);
    // The loop goes idle before the script reaches this check. The broadcast has been sent once by
    // then and the flag reset, so it is not repeated.
    driver.check([&] {
        EXPECT_EQ(log, (std::vector<Seen>{{"listener", evBroadcast, cmCommandSetChanged}}));
        EXPECT_FALSE(TView::commandSetChanged);
    });
    driver.key(kbAltX);
    app->run();
}

TEST_F(LoopTest, AltDigitsAskTheDesktopForThatWindow)
{
    class Numbered : public Probe {
    public:
        Numbered(std::vector<Seen>* aLog) : Probe(TRect(0, 0, 1, 1), "window", aLog)
        {
            eventMask = evBroadcast;
        }
        // Replaces the probe's handler without calling it, so other broadcasts of the loop are not
        // logged.
        void handleEvent(TEvent& event) override
        {
            if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
                // The window number is logged in place of the command code, which makes the
                // entries for Alt-3 and Alt-5 differ.
                log->push_back(
                    {name, evBroadcast, ushort(reinterpret_cast<size_t>(event.message.infoPtr))});
                // NOLINTNEXTLINE(performance-no-int-to-ptr): the number travels as the pointer
                if (event.message.infoPtr == reinterpret_cast<void*>(size_t(3)))
                    clearEvent(event);
            }
        }
    };
    desk().insert(new Numbered(&log));
    driver.key(kbAlt3).key(kbAlt5).key(kbAlt0).key(kbAltX);
    app->run();
    // 3 is answered and 5 is left unanswered, yet both are asked for. Alt-0 sends no request at
    // all.
    EXPECT_EQ(log, (std::vector<Seen>{{"window", evBroadcast, 3}, {"window", evBroadcast, 5}}));
}

TEST_F(LoopTest, ExecuteDialogAndInsertWindowRefuseInvalidViews)
{
    class Invalid : public TWindow {
    public:
        // TWindowInit is a virtual base, so the most derived class has to initialise it; TWindow
        // cannot do it here.
        Invalid() : TWindowInit(&TWindow::initFrame), TWindow(TRect(0, 0, 10, 5), "x", 0) {}
        Boolean valid(ushort) override { return False; }
    };
    EXPECT_EQ(app->validView(nullptr), nullptr);
    EXPECT_EQ(app->insertWindow(new Invalid), nullptr);
    // Nothing but the background is left in the desktop, so the refused window was not inserted.
    EXPECT_EQ(desk().first(), desk().background);
}

// Applications one after another in one process.

TEST(Applications, ComeAndGoOneAfterAnother)
{
    for (int round = 0; round < 3; ++round) {
        THeadlessDriver driver(40 + round * 10, 12);
        // Has to come before the application is made, as its constructor opens the screen on this
        // driver.
        TPlatform::setDriver(&driver);
        CoreApp* app = new CoreApp;
        EXPECT_EQ(TProgram::application, app);
        EXPECT_NE(TProgram::deskTop, nullptr);
        EXPECT_TRUE(driver.isOpen());
        // The rounds use widths of 40, 50 and 60, so a size left over from the round before would
        // be noticed.
        EXPECT_EQ(TScreen::screenWidth, 40 + round * 10);
        EXPECT_TRUE(TView::commandEnabled(cmProbe)) << "round " << round;
        // Left disabled for the next round, whose check above shows that a new application starts
        // with the command enabled again.
        TView::disableCommand(cmProbe);
        TEvent pending = commandEvent(evCommand, cmProbe);
        app->putEvent(pending);
        driver.check([&] { EXPECT_EQ(driver.rowText(11).substr(0, 8), " F2 Two "); });
        driver.key(kbAltX);
        app->run();
        TObject::destroy(app);
        EXPECT_EQ(TProgram::application, nullptr);
        EXPECT_EQ(TProgram::deskTop, nullptr);
        EXPECT_EQ(TProgram::statusLine, nullptr);
        EXPECT_EQ(TProgram::menuBar, nullptr);
        EXPECT_FALSE(TProgram::hasPendingEvent());
        EXPECT_FALSE(driver.isOpen());
        // The driver is a local of this round, so the platform must let go of it before it is
        // destroyed.
        TPlatform::setDriver(nullptr);
    }
}

TEST(Applications, AnApplicationOnTheStackIsTakenDownByItsDestructor)
{
    THeadlessDriver driver;
    TPlatform::setDriver(&driver);
    {
        // The inner scope makes the destructor run before the checks and while the driver still
        // exists.
        CoreApp app;
        TProgram::deskTop->insert(new Probe(TRect(0, 0, 3, 3), "left over"));
        driver.key(kbAltX);
        app.run();
    }
    EXPECT_EQ(TProgram::application, nullptr);
    EXPECT_FALSE(driver.isOpen());
    TPlatform::setDriver(nullptr);
}

// The headless driver itself.

TEST(HeadlessDriver, TypesCharactersWithTheKeyCodesOfAKeyboard)
{
    THeadlessDriver d;
    d.type("aA1 \xC3\xA9\r");
    struct Expected {
        ushort keyCode;
        ushort shift;
        std::string text;
    };
    // The high byte is the key's scan code and the low byte the character: 0x1E61 is key 0x1E with
    // a (0x61). Shift changes the low byte to 0x41. The accented letter has no scan code, its low
    // byte is the first of its two UTF-8 bytes, and the text carries both. Enter carries no text.
    const Expected expected[] = {
        {0x1E61, 0, "a"}, {0x1E41, kbShift, "A"},  {0x0231, 0, "1"},
        {0x3920, 0, " "}, {0x00C3, 0, "\xC3\xA9"}, {kbEnter, 0, ""},
    };
    for (const Expected& e : expected) {
        TEvent ev;
        ASSERT_TRUE(d.waitEvent(ev, -1));
        EXPECT_EQ(ev.what, evKeyDown);
        EXPECT_EQ(ev.keyDown.keyCode, e.keyCode);
        // Masked, so that other state bits do not matter.
        EXPECT_EQ(ev.keyDown.controlKeyState & kbShift, e.shift);
        EXPECT_EQ(std::string(ev.keyDown.getText()), e.text);
    }
}

TEST(HeadlessDriver, PlaysMouseEventsChecksAndResizesInOrder)
{
    THeadlessDriver d(20, 5);
    std::vector<std::string> seen;
    // A double click plays as four events: down, up, down, up. Only the second press carries the
    // double-click flag, hence the order single, single, double, single.
    d.doubleClick({3, 4}).check([&] { seen.push_back("check"); }).resize(30, 6).key(kbEsc);
    const ushort whats[] = {evMouseDown, evMouseUp, evMouseDown, evMouseUp};
    for (ushort what : whats) {
        TEvent ev;
        ASSERT_TRUE(d.waitEvent(ev, -1));
        EXPECT_EQ(ev.what, what);
        EXPECT_EQ(ev.mouse.where, (TPoint{3, 4}));
        seen.push_back(ev.mouse.eventFlags & meDoubleClick ? "double" : "single");
    }
    TEvent ev;
    EXPECT_FALSE(d.waitEvent(ev, 0)); // a look without waiting reaches no check point
    // A call that may wait runs the check first and then returns the resize as a command, so
    // "check" comes after the four mouse entries.
    ASSERT_TRUE(d.waitEvent(ev, -1));
    EXPECT_EQ(ev.what, evCommand);
    EXPECT_EQ(ev.message.command, cmScreenChanged);
    EXPECT_EQ(d.screenSize(), (TPoint{30, 6}));
    EXPECT_EQ(seen, (std::vector<std::string>{"single", "single", "double", "single", "check"}));
    ASSERT_TRUE(d.waitEvent(ev, -1));
    EXPECT_EQ(ev.keyDown.keyCode, kbEsc);
    EXPECT_EQ(d.pendingSteps(), 0u);
    // With the script used up, a look returns False, while a wait throws even when it has a time
    // limit.
    EXPECT_FALSE(d.waitEvent(ev, 0));
    EXPECT_THROW(d.waitEvent(ev, -1), THeadlessDriver::ScriptExhausted);
    EXPECT_THROW(d.waitEvent(ev, 100), THeadlessDriver::ScriptExhausted);
}

TEST(HeadlessDriver, ShowsTheCellsItWasGivenAsTextAndAttributes)
{
    THeadlessDriver d(4, 2);
    // Two rows of four cells, row by row. A wide character takes two cells with the same code,
    // marked 1 for its first half and 2 for its second.
    std::vector<TScreenCell> cells = {
        {'a', 0x1F, 0, {}}, {0x4E2D, 0x2E, 1, {}}, {0x4E2D, 0x2E, 2, {}}, {0x2502, 0x07, 0, {}},
        {' ', 0x07, 0, {}}, {' ', 0x07, 0, {}},    {0x2591, 0x71, 0, {}}, {'z', 0x07, 0, {}},
    };
    d.flush(cells.data(), {4, 2}, {2, 1}, True);
    // The wide character appears once in the text although it fills two cells.
    EXPECT_EQ(d.rowText(0), "a\xE4\xB8\xAD\xE2\x94\x82");
    // Five columns are asked for from column 3, but the row has only one left, so the text is
    // shorter.
    EXPECT_EQ(d.text(3, 1, 5), "z");
    EXPECT_EQ(d.screenText(), "a\xE4\xB8\xAD\xE2\x94\x82\n  \xE2\x96\x91z\n");
    EXPECT_EQ(d.attrAt(1, 0), 0x2E);
    EXPECT_EQ(d.charAt(3, 0), 0x2502u);
    // A place outside the 4 x 2 screen gives attribute 0.
    EXPECT_EQ(d.attrAt(9, 9), 0);
    EXPECT_EQ(d.cursorPos(), (TPoint{2, 1}));
    EXPECT_TRUE(d.cursorVisible());
    EXPECT_EQ(d.flushCount(), 1);
}

} // namespace
