/*
 * Runs a framed, titled window as a group: it builds the frame, reacts to window commands, and
 * zooms, drags and closes. handleEvent lets the subviews act first and then handles what they
 * left. Selection drives setState, which passes activity on to the frame and switches the window
 * commands to match flags. The frame belongs to the group as a subview, so the frame field is a
 * borrowed pointer that is cleared before the subviews go, while the title is the window's own
 * copy.
 */
#include <tvision/twindow.h>

#include <tvision/tframe.h>
#include <tvision/tscrollbar.h>
#include <tvision/util.h>

// Palettes: frame passive, frame active, frame icons, scroll bar page, scroll bar controls,
// scroller normal text, scroller selected text, reserved; one set per window colour.
static const char cpBlueWindow[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
static const char cpCyanWindow[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
static const char cpGrayWindow[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";

TPoint TWindow::minWinSize = {16, 6};

TWindow::TWindow(const TRect& bounds, TStringView aTitle, short aNumber) noexcept
    : TWindowInit(&TWindow::initFrame), TGroup(bounds), flags(wfMove | wfGrow | wfClose | wfZoom),
      zoomRect(getBounds()), number(aNumber), palette(wpBlueWindow), frame(nullptr),
      title(newStr(aTitle))
{
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    if (createFrame != nullptr && (frame = createFrame(getExtent())) != nullptr)
        insert(frame);
}

TWindow::~TWindow()
{
    delete[] title;
}

void TWindow::close()
{
    // valid can refuse the close, and the window then stays as it was. After destroy the object is
    // gone, so no member may be used.
    if (valid(cmClose)) {
        frame = nullptr;
        destroy(this);
    }
}

TPalette& TWindow::getPalette() const
{
    // The - 1 leaves out the string's terminating zero, which is not a palette entry.
    static TPalette blue(cpBlueWindow, sizeof(cpBlueWindow) - 1);
    static TPalette cyan(cpCyanWindow, sizeof(cpCyanWindow) - 1);
    static TPalette gray(cpGrayWindow, sizeof(cpGrayWindow) - 1);
    switch (palette) {
    case wpCyanWindow: return cyan;
    case wpGrayWindow: return gray;
    default: return blue;
    }
}

const char* TWindow::getTitle(short)
{
    return title;
}

// cmClose aimed at this window (or at none in particular): a modal window ends as if cancelled,
// any other closes.
void TWindow::handleClose(TEvent& event)
{
    if ((flags & wfClose) == 0 ||
        (event.message.infoPtr != nullptr && event.message.infoPtr != this))
        return;
    // The event is cleared first because close may destroy this window.
    clearEvent(event);
    if ((state & sfModal) == 0)
        close();
    else {
        TEvent cancel;
        cancel.what = evCommand;
        cancel.message.command = cmCancel;
        cancel.message.infoPtr = nullptr;
        putEvent(cancel);
    }
}

void TWindow::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmResize:
            if ((flags & (wfMove | wfGrow)) != 0 && owner != nullptr) {
                TRect limits = owner->getExtent();
                TPoint minSize, maxSize;
                sizeLimits(minSize, maxSize);
                // The event is a command, not a mouse press, so dragView takes its keyboard branch
                // and runs until Enter or Esc. The window's move and grow flags serve directly as
                // drag mode bits.
                dragView(event, uchar(dragMode | (flags & (wfMove | wfGrow))), limits, minSize,
                         maxSize);
                // dragView has read keys into this same event. Clearing it keeps the final Enter
                // or Esc from being handled again.
                clearEvent(event);
            }
            break;
        case cmClose: handleClose(event); break;
        case cmZoom:
            if ((flags & wfZoom) != 0 &&
                (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
                zoom();
                clearEvent(event);
            }
            break;
        }
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kbTab:
            focusNext(False);
            clearEvent(event);
            break;
        case kbShiftTab:
            focusNext(True);
            clearEvent(event);
            break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoInt == number && (options & ofSelectable) != 0) {
        select();
        clearEvent(event);
    }
}

TFrame* TWindow::initFrame(TRect r)
{
    return new TFrame(r);
}

// Selecting a window activates it and its frame and enables the window commands it supports.
void TWindow::setState(ushort aState, Boolean enable)
{
    TGroup::setState(aState, enable);
    if ((aState & sfSelected) != 0) {
        // This nested call carries sfActive without sfSelected, so it skips this block and the
        // recursion ends there.
        setState(sfActive, enable);
        if (frame != nullptr)
            frame->setState(sfActive, enable);
        TCommandSet windowCommands;
        windowCommands += cmNext;
        windowCommands += cmPrev;
        if ((flags & (wfGrow | wfMove)) != 0)
            windowCommands += cmResize;
        if ((flags & wfClose) != 0)
            windowCommands += cmClose;
        if ((flags & wfZoom) != 0)
            windowCommands += cmZoom;
        // Deselecting disables the set computed from flags at that moment. If flags lose a bit
        // while the window is selected, that command stays enabled here.
        if (enable)
            enableCommands(windowCommands);
        else
            disableCommands(windowCommands);
    }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max)
{
    TView::sizeLimits(min, max);
    // The minimum is replaced, while the maximum from TView stays and serves as the zoomed size.
    min = minWinSize;
}

// A bar on the right frame line (between the corners) or on the bottom one (clear of the
// corners and the resize icon).
TScrollBar* TWindow::standardScrollBar(ushort aOptions) noexcept
{
    TRect r = getExtent();
    if ((aOptions & sbVertical) != 0)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    TScrollBar* s = new TScrollBar(r);
    insert(s);
    if ((aOptions & sbHandleKeyboard) != 0)
        s->options |= ofPostProcess;
    return s;
}

void TWindow::zoom()
{
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // Size alone decides: a window of maximum size goes back to zoomRect even if it has been
    // moved. Otherwise the current bounds are saved first, so the next zoom can restore them.
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else
        locate(zoomRect);
}

void TWindow::shutDown()
{
    // Cleared before the group shuts down its subviews, so that a state change on the way finds no
    // frame in setState.
    frame = nullptr;
    TGroup::shutDown();
}
