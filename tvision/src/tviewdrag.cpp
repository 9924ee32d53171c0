#include <tvision/tview.h>

#include <algorithm>

#include <tvision/tkeys.h>

namespace {

// Moves or resizes the view to p and s, kept within the size limits and, as mode says, within
// limits: by default at least one column and row stay inside.
void moveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
              uchar mode)
{
    s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
    s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX)
        p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY)
        p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX)
        p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY)
        p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    view.locate(r);
}

// One key of keyboard dragging: arrows move (with Shift: resize), Ctrl moves in steps of 8,
// Home, End, PgUp and PgDn go to the limits. False for a key that is not a drag key.
bool applyDragKey(ushort keyCode, ushort shiftState, uchar mode, const TRect& limits, TPoint& p,
                  TPoint& s)
{
    bool grow = (shiftState & kbShift) != 0 && (mode & dmDragGrow) != 0;
    bool move = !grow && (mode & dmDragMove) != 0;
    int dx = 0, dy = 0;
    switch (keyCode) {
    case kbLeft: dx = -1; break;
    case kbRight: dx = 1; break;
    case kbUp: dy = -1; break;
    case kbDown: dy = 1; break;
    case kbCtrlLeft: dx = -8; break;
    case kbCtrlRight: dx = 8; break;
    case kbHome:
        if (move)
            p.x = limits.a.x;
        return true;
    case kbEnd:
        if (move)
            p.x = limits.b.x - s.x;
        return true;
    case kbPgUp:
        if (move)
            p.y = limits.a.y;
        return true;
    case kbPgDn:
        if (move)
            p.y = limits.b.y - s.y;
        return true;
    default: return false;
    }
    if (grow) {
        s.x += dx;
        s.y += dy;
    } else if (move) {
        p.x += dx;
        p.y += dy;
    }
    return true;
}

} // namespace

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize)
{
    setState(sfDragging, True);
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            TPoint offset = origin - event.mouse.where;
            do
                moveGrow(*this, event.mouse.where + offset, size, limits, minSize, maxSize, mode);
            while (mouseEvent(event, evMouseMove));
        } else {
            TPoint offset = size - event.mouse.where;
            do
                moveGrow(*this, origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
            while (mouseEvent(event, evMouseMove));
        }
    } else {
        TRect saveBounds = getBounds();
        for (;;) {
            TPoint p = origin, s = size;
            keyEvent(event);
            ushort keyCode = event.keyDown.keyCode;
            if (keyCode == kbEnter)
                break;
            if (keyCode == kbEsc) {
                locate(saveBounds);
                break;
            }
            if (applyDragKey(keyCode, event.keyDown.controlKeyState, mode, limits, p, s))
                moveGrow(*this, p, s, limits, minSize, maxSize, mode);
        }
    }
    setState(sfDragging, False);
}
