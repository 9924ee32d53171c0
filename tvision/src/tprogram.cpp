/*
 * Runs the application as the outermost view group: it sets up the screen, builds the desktop,
 * status line and menu bar, and feeds events to whichever modal loop asks for them. An event comes
 * from the slot that putEvent fills or, when that is empty, from the input queue, and the status
 * line is offered keys and clicks before the caller sees them. The view pointers, the slot and the
 * application pointer are static, so the code serves one program object at a time.
 */
#include <tvision/tprogram.h>

#include <tvision/tdesktop.h>
#include <tvision/tdialog.h>
#include <tvision/tmenubar.h>
#include <tvision/tscreen.h>
#include <tvision/tstatusline.h>
#include <tvision/twindow.h>
#include <tvision/util.h>

#include "tapppalette.h"
#include "tinputqueue.h"
#include "tviewinternal.h"

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
int TProgram::appPalette = apColor;
int TProgram::eventTimeoutMs = -1;
// Holds a single event: a second putEvent before the next getEvent overwrites the first.
TEvent TProgram::pending;

namespace {

const ushort smMono = 0x07;
const ushort kbAltF3 = 0x6A00, kbCtrlF5 = 0x6200;
const ushort smBW80 = 0x02;

Boolean hasMouse(TView* p, void* arg)
{
    return p->containsMouse(*static_cast<TEvent*>(arg));
}

void clearPending(TEvent& event) noexcept
{
    event.what = evNothing;
}

} // namespace

TProgInit::TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
                     TDeskTop* (*cDeskTop)(TRect)) noexcept
    : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop)
{
}

TProgram::TProgram() noexcept
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(TRect(0, 0, 0, 0))
{
    TScreen::resume();
    application = this;
    clearPending(pending);
    initScreen();
    setBounds(TRect(0, 0, TScreen::screenWidth, TScreen::screenHeight));
    clip = getExtent();
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    buffer = TScreen::screenBuffer;
    TScreen::clearScreen();
    // The desktop first, then the status line, then the menu bar: the later views are in front.
    if (createDeskTop != nullptr && (deskTop = createDeskTop(getExtent())) != nullptr)
        insert(static_cast<TView*>(deskTop));
    if (createStatusLine != nullptr && (statusLine = createStatusLine(getExtent())) != nullptr)
        insert(static_cast<TView*>(statusLine));
    if (createMenuBar != nullptr && (menuBar = createMenuBar(getExtent())) != nullptr)
        insert(static_cast<TView*>(menuBar));
}

TProgram::~TProgram()
{
    TProgram::shutDown();
    TInputQueue::reset();
    clearPending(pending);
    // The next application starts as the first did.
    resetCommandState();
    theTopView = nullptr;
    if (application == this)
        application = nullptr;
    // The buffer was pointed at TScreen's own, so the pointer is dropped before the TGroup
    // destructor runs.
    buffer = nullptr;
    TScreen::suspend();
}

void TProgram::shutDown()
{
    // Cleared before the group shuts down, so that getEvent, idle and canMoveFocus, which test for
    // null, don't reach views that are going away.
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TGroup::shutDown();
}

Boolean TProgram::canMoveFocus()
{
    return deskTop == nullptr || static_cast<TView*>(deskTop)->valid(cmReleasedFocus);
}

// Takes over the dialog: it is destroyed here whether it fails validation or runs to its end, so
// the caller must not use pD afterwards. A null or invalid dialog gives cmCancel, just as a
// cancelled one does, and data is then left unwritten.
ushort TProgram::executeDialog(TDialog* pD, void* data)
{
    TView* p = validView(static_cast<TView*>(pD));
    if (p == nullptr)
        return cmCancel;
    if (data != nullptr)
        p->setData(data);
    ushort result = static_cast<TGroup*>(deskTop)->execView(p);
    if (result != cmCancel && data != nullptr)
        p->getData(data);
    TObject::destroy(p);
    return result;
}

Boolean TProgram::hasPendingEvent() noexcept
{
    return pending.what != evNothing;
}

void TProgram::getEvent(TEvent& event)
{
    // An event put back is delivered without running idle or waiting for input.
    if (pending.what != evNothing) {
        event = pending;
        clearPending(pending);
    } else {
        idle();
        // Input that is already waiting is handled first: the screen is shown once it is all
        // handled, not after each key of a burst.
        if (!TInputQueue::pending())
            TScreen::flushScreen();
        if (!TInputQueue::wait(event, eventTimeoutMs))
            event.what = evNothing;
        if (event.what == evCommand && event.message.command == cmScreenChanged) {
            // The terminal changed its size. Every view follows at once, whichever modal loop
            // runs; the loop then comes back here and shows the result.
            setScreenMode(TScreen::screenMode);
            event.what = evNothing;
        }
    }
    if (statusLine != nullptr) {
        TView* line = static_cast<TView*>(statusLine);
        // A click goes to the status line only if that is the first view found under the mouse, so
        // a view covering it keeps the click. The event is passed by reference, so the caller gets
        // whatever the status line leaves in it.
        if ((event.what & evKeyDown) ||
            ((event.what & evMouseDown) && firstThat(hasMouse, &event) == line))
            line->handleEvent(event);
    }
}

TPalette& TProgram::getPalette() const
{
    return applicationPalette(appPalette);
}

void TProgram::handleEvent(TEvent& event)
{
    if (event.what == evKeyDown) {
        char c = getAltChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9') {
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the number travels as the pointer
            void* number = reinterpret_cast<void*>(size_t(c - '0'));
            // Alt-3 sends '3' - '0' = 3 to the desktop. The key is used up if a view answers, or
            // if the focus may not move; otherwise it goes on to the group below.
            if (!canMoveFocus() || message(static_cast<TView*>(deskTop), evBroadcast,
                                           cmSelectWindowNum, number) != nullptr)
                clearEvent(event);
        }
    }
    // getEvent catches this command only when it comes from the input queue; one that arrives
    // through putEvent is handled here.
    if (event.what == evCommand && event.message.command == cmScreenChanged) {
        setScreenMode(TScreen::screenMode);
        clearEvent(event);
        return;
    }
    TGroup::handleEvent(event);
    // Tested after the group has had the event, so a view that clears cmQuit keeps the program
    // running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void TProgram::idle()
{
    if (statusLine != nullptr)
        statusLine->update();
    // However many changes set the flag between two idle calls, the views get one broadcast.
    if (commandSetChanged) {
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
        commandSetChanged = False;
    }
}

void TProgram::initScreen()
{
    // Only the low byte selects the palette: 0x0102 gives 0x02 and so apBlackWhite.
    if ((TScreen::screenMode & 0x00FF) == smMono) {
        shadowSize = {0, 0};
        showMarkers = True;
        appPalette = apMonochrome;
    } else {
        shadowSize = {2, 1};
        showMarkers = False;
        appPalette = (TScreen::screenMode & 0x00FF) == smBW80 ? apBlackWhite : apColor;
    }
}

void TProgram::outOfMemory() {}

void TProgram::putEvent(TEvent& event)
{
    pending = event;
}

void TProgram::run()
{
    execute();
}

// A null result means that no window was inserted and that one passed in has been destroyed;
// otherwise the desktop holds it.
TWindow* TProgram::insertWindow(TWindow* pWin)
{
    TView* p = validView(static_cast<TView*>(pWin));
    if (p == nullptr)
        return nullptr;
    if (!canMoveFocus()) {
        TObject::destroy(p);
        return nullptr;
    }
    static_cast<TGroup*>(deskTop)->insert(p);
    return pWin;
}

void TProgram::setScreenMode(ushort mode)
{
    TScreen::screenMode = mode;
    // The size must be updated before the buffer and the bounds are read below, or the views would
    // be laid out for the old screen.
    TScreen::updateSize();
    initScreen();
    buffer = TScreen::screenBuffer;
    TRect r(0, 0, TScreen::screenWidth, TScreen::screenHeight);
    changeBounds(r);
    redraw();
}

TView* TProgram::validView(TView* p) noexcept
{
    if (p == nullptr)
        return nullptr;
    if (!p->valid(cmValid)) {
        TObject::destroy(p);
        return nullptr;
    }
    return p;
}

TStatusLine* TProgram::initStatusLine(TRect r)
{
    r.a.y = r.b.y - 1;
    // clang-format off
    return new TStatusLine(r,
        *new TStatusDef(0, 0xFFFF,
            new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit,
            new TStatusItem(TStringView(), kbF10, cmMenu,
            new TStatusItem(TStringView(), kbAltF3, cmClose,
            new TStatusItem(TStringView(), kbF5, cmZoom,
            new TStatusItem(TStringView(), kbCtrlF5, cmResize)))))));
    // clang-format on
}

TMenuBar* TProgram::initMenuBar(TRect r)
{
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, new TMenu());
}

TDeskTop* TProgram::initDeskTop(TRect r)
{
    // Leaves the top row to the menu bar and the bottom row to the status line: with 25 rows, a.y
    // = 1 and b.y = 24 give the desktop 23.
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}
