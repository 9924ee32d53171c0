#include <tvision/tframe.h>

#include <algorithm>

#include <tvision/tgroup.h>
#include <tvision/twindow.h>
#include <tvision/util.h>

#include "tviewinternal.h"

// Palette: 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
static const char cpFrame[] = "\x01\x01\x02\x02\x03";

// Line characters indexed by the directions they join (1 up, 2 right, 4 down, 8 left); the
// first sixteen single, the last sixteen double.
const char* TFrame::frameChars =
    "   \xC0 \xB3\xDA\xC3 \xD9\xC4\xC1\xBF\xB4\xC2\xC5   \xC8 \xBA\xC9\xC7 \xBC\xCD\xCF\xBB\xB6\xD1 ";
const char* TFrame::closeIcon = "[~\xFE~]";
const char* TFrame::zoomIcon = "[~\x18~]";
const char* TFrame::unZoomIcon = "[~\x12~]";
const char* TFrame::dragIcon = "~\xC4\xD9~";

namespace {

const int up = 1, right = 2, down = 4, left = 8;
const int doubleLines = 16;

// The close icon's cells on the top line.
bool onCloseIcon(TPoint local)
{
    return local.y == 0 && local.x >= 2 && local.x <= 4;
}

} // namespace

TFrame::TFrame(const TRect& bounds) noexcept : TView(bounds)
{
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast | evMouseUp;
}

TWindow* TFrame::window() const noexcept
{
    return dynamic_cast<TWindow*>(owner);
}

// One line of the frame: the corner or side characters at both ends and the fill between.
void TFrame::frameLine(TDrawBuffer& b, int leftChar, int fillChar, int rightChar, TAttrPair color)
{
    int base = (state & sfActive) != 0 && (state & sfDragging) == 0 ? doubleLines : 0;
    TColorAttr attr = TColorAttr(color);
    b.moveChar(0, frameChars[base + leftChar], attr, 1);
    if (size.x > 2)
        b.moveChar(1, frameChars[base + fillChar], attr, ushort(size.x - 2));
    if (size.x > 1)
        b.moveChar(ushort(size.x - 1), frameChars[base + rightChar], attr, 1);
}

// The title, centred in the top line with a blank on either side; the window number, when it
// has one below 10, near the right end.
void TFrame::drawTitle(TDrawBuffer& b, TWindow* w, TAttrPair cTitle)
{
    int width = size.x - 10;
    if (w->number != wnNoNumber && w->number < 10) {
        width -= 4;
        int i = (w->flags & wfZoom) != 0 ? 7 : 3;
        b.putChar(ushort(size.x - i), uchar('0' + w->number));
    }
    if (width <= 0)
        return;
    const char* title = w->getTitle(short(width));
    if (title == nullptr)
        return;
    int l = std::min(strwidth(title), width);
    int i = (size.x - l) >> 1;
    TColorAttr attr = TColorAttr(cTitle);
    b.moveChar(ushort(i - 1), ' ', attr, 1);
    b.moveStr(ushort(i), title, attr, ushort(l));
    b.moveChar(ushort(i + l), ' ', attr, 1);
}

void TFrame::draw()
{
    TAttrPair cFrame, cTitle;
    if ((state & sfDragging) != 0) {
        cFrame = 0x0505;
        cTitle = 0x0005;
    } else if ((state & sfActive) == 0) {
        cFrame = 0x0101;
        cTitle = 0x0002;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
    }
    cFrame = getColor(cFrame);
    cTitle = getColor(cTitle);
    Boolean iconsShown = (state & sfActive) != 0;
    TWindow* w = window();

    TDrawBuffer b;
    frameLine(b, right | down, right | left, down | left, cFrame);
    if (w != nullptr) {
        drawTitle(b, w, cTitle);
        if (iconsShown && (w->flags & wfClose) != 0)
            b.moveCStr(2, closeIcon, cFrame);
        if (iconsShown && (w->flags & wfZoom) != 0 && size.x >= 5) {
            TPoint minSize, maxSize;
            w->sizeLimits(minSize, maxSize);
            b.moveCStr(ushort(size.x - 5), w->size == maxSize ? unZoomIcon : zoomIcon, cFrame);
        }
    }
    writeLine(0, 0, short(size.x), 1, b);

    frameLine(b, up | down, 0, up | down, cFrame);
    if (size.y > 2)
        writeLine(0, 1, short(size.x), short(size.y - 2), b);

    if (size.y > 1) {
        frameLine(b, up | right, right | left, up | left, cFrame);
        if (iconsShown && w != nullptr && (w->flags & wfGrow) != 0 && size.x >= 2)
            b.moveCStr(ushort(size.x - 2), dragIcon, cFrame);
        writeLine(0, short(size.y - 1), short(size.x), 1, b);
    }
}

TPalette& TFrame::getPalette() const
{
    static TPalette palette(cpFrame, sizeof(cpFrame) - 1);
    return palette;
}

// The owner's limits for a drag: its owner's extent and its own size limits.
void TFrame::dragWindow(TEvent& event, uchar mode)
{
    TView* w = owner;
    if (w != nullptr && w->owner != nullptr) {
        TRect limits = w->owner->getExtent();
        TPoint minSize, maxSize;
        w->sizeLimits(minSize, maxSize);
        w->dragView(event, uchar(w->dragMode | mode), limits, minSize, maxSize);
    }
    clearEvent(event);
}

// The close icon closes on a release over it; the zoom icon or a double click on the top line
// zooms; the rest of the top line moves the window and the bottom right corner resizes it.
void TFrame::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    TWindow* w = window();
    if (event.what != evMouseDown || w == nullptr)
        return;
    TPoint mouse = makeLocal(event.mouse.where);
    Boolean active = (state & sfActive) != 0;
    if (mouse.y == 0) {
        if ((w->flags & wfClose) != 0 && active && onCloseIcon(mouse)) {
            while (mouseEvent(event, evMouse))
                ;
            if (onCloseIcon(makeLocal(event.mouse.where)))
                postCommand(event, cmClose);
            clearEvent(event);
        } else if ((w->flags & wfZoom) != 0 && active &&
                   ((mouse.x >= size.x - 5 && mouse.x <= size.x - 3) || isDoubleClick(event))) {
            postCommand(event, cmZoom);
            clearEvent(event);
        } else if ((w->flags & wfMove) != 0)
            dragWindow(event, dmDragMove);
    } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1) {
        if ((w->flags & wfGrow) != 0)
            dragWindow(event, dmDragGrow);
    }
}

// A command aimed at the frame's window.
void TFrame::postCommand(TEvent& event, ushort command)
{
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = owner;
    putEvent(event);
}

void TFrame::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    if ((aState & (sfActive | sfDragging)) != 0)
        drawView();
}
