#include <tvision/tscroller.h>

#include <tvision/tscrollbar.h>

// Palette: 1 normal text, 2 highlighted text.
static const char cpScroller[] = "\x06\x07";

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar) noexcept
    : TView(bounds), delta({0, 0}), drawLock(0), drawFlag(False), hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar), limit({0, 0})
{
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
}

void TScroller::shutDown()
{
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}

// A new size gives the bars new ranges and page steps; the view redraws once, at the end.
void TScroller::changeBounds(const TRect& bounds)
{
    setBounds(bounds);
    drawLock++;
    setLimit(limit.x, limit.y);
    drawLock--;
    drawFlag = False;
    drawView();
}

void TScroller::checkDraw() noexcept
{
    if (drawLock == 0 && drawFlag) {
        drawFlag = False;
        drawView();
    }
}

TPalette& TScroller::getPalette() const
{
    static TPalette palette(cpScroller, sizeof(cpScroller) - 1);
    return palette;
}

// A wheel turn over the view moves the bar of its direction, which scrolls the view.
void TScroller::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evMouseWheel) {
        TScrollBar* bar = (event.mouse.wheel & (mwUp | mwDown)) != 0 ? vScrollBar : hScrollBar;
        if (bar != nullptr)
            bar->handleEvent(event);
        return;
    }
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
        scrollDraw();
}

// delta follows the bars; the view redraws when it moved, or later when drawing is locked.
void TScroller::scrollDraw()
{
    TPoint d;
    d.x = hScrollBar != nullptr ? hScrollBar->value : 0;
    d.y = vScrollBar != nullptr ? vScrollBar->value : 0;
    if (d != delta) {
        setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        if (drawLock != 0)
            drawFlag = True;
        else
            drawView();
    }
}

void TScroller::scrollTo(int x, int y) noexcept
{
    drawLock++;
    if (hScrollBar != nullptr)
        hScrollBar->setValue(x);
    if (vScrollBar != nullptr)
        vScrollBar->setValue(y);
    drawLock--;
    checkDraw();
}

// Each bar gets the range 0 to limit - size (never below 0), a page of size - 1 and keeps its
// value (moved into the range) and its arrow step.
void TScroller::setLimit(int x, int y) noexcept
{
    limit.x = x;
    limit.y = y;
    drawLock++;
    if (hScrollBar != nullptr)
        hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
    drawLock--;
    checkDraw();
}

// The bars show only while the scroller is both active and selected.
void TScroller::showSBar(TScrollBar* sBar)
{
    if (sBar == nullptr)
        return;
    if (getState(sfActive | sfSelected))
        sBar->show();
    else
        sBar->hide();
}

void TScroller::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    if ((aState & (sfActive | sfSelected)) != 0) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
    }
}
