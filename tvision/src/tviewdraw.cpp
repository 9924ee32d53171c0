/*
 * Paints a view, repaints what lies behind it, places the screen cursor and sends rows of cells
 * towards the screen. drawView draws when some cell can land in a buffer or on the screen, then
 * refreshes the cursor. Hiding and uncovering go through the owner, which redraws the views behind
 * within a temporary clip. The write calls end in tviewwriter::writeRow, which does the clipping
 * and covering, so callers may pass coordinates outside the view.
 */
#include <tvision/tview.h>

#include <tvision/tgroup.h>
#include <tvision/tscreen.h>

#include "tviewwriter.h"

void TView::draw()
{
    TDrawBuffer b;
    b.moveChar(0, ' ', TColorAttr(getColor(1)), ushort(size.x));
    writeLine(0, 0, short(size.x), short(size.y), b);
}

void TView::drawView() noexcept
{
    if (exposed()) {
        draw();
        drawCursor();
    }
}

Boolean TView::exposed() noexcept
{
    if ((state & sfExposed) == 0 || size.x <= 0 || size.y <= 0)
        return False;
    for (int y = 0; y < size.y; ++y)
        if (tviewwriter::rowExposed(this, y, 0, size.x))
            return True;
    return False;
}

void TView::drawHide(TView* lastView)
{
    drawCursor();
    drawUnderView(Boolean((state & sfShadow) != 0), lastView);
}

void TView::drawShow(TView* lastView)
{
    drawView();
    if (state & sfShadow)
        drawUnderView(True, lastView);
}

void TView::drawUnderRect(TRect& r, TView* lastView)
{
    if (owner == nullptr)
        return;
    // Narrowing the owner's clip keeps the redraw of the views behind to r. Afterwards the clip
    // becomes the owner's whole extent, not the value it had before.
    owner->clip.intersect(r);
    owner->drawSubViews(nextView(), lastView);
    owner->clip = owner->getExtent();
}

void TView::drawUnderView(Boolean doShadow, TView* lastView)
{
    TRect r = getBounds();
    if (doShadow)
        r.b += shadowSize;
    drawUnderRect(r, lastView);
}

// The cursor.

void TView::hideCursor()
{
    setState(sfCursorVis, False);
}

void TView::showCursor()
{
    setState(sfCursorVis, True);
}

void TView::blockCursor()
{
    setState(sfCursorIns, True);
}

void TView::normalCursor()
{
    setState(sfCursorIns, False);
}

void TView::setCursor(int x, int y) noexcept
{
    cursor = {x, y};
    drawCursor();
}

void TView::drawCursor() noexcept
{
    // A view without focus leaves the cursor alone, since the screen's one cursor belongs to the
    // focused view.
    if (state & sfFocused)
        resetCursor();
}

void TView::resetCursor()
{
    const ushort needed = sfVisible | sfCursorVis | sfFocused;
    if ((state & needed) == needed && tviewwriter::pointOnScreen(this, cursor)) {
        TScreen::setCursor(makeGlobal(cursor), True);
        return;
    }
    TScreen::setCursor(makeGlobal(cursor), False);
}

// Writing.

void TView::writeBuf(short x, short y, short w, short h, const void* b) noexcept
{
    const TScreenCell* cells = static_cast<const TScreenCell*>(b);
    // Rows lie w cells apart in the source: with w = 10, row 2 starts at cell 20. A negative w
    // counts as 0, as its conversion to size_t would give a huge offset.
    for (short row = 0; row < h; ++row)
        tviewwriter::writeRow(this, y + row, x, x + w, cells + size_t(row) * size_t(w > 0 ? w : 0));
}

void TView::writeBuf(short x, short y, short w, short h, const TDrawBuffer& b) noexcept
{
    writeBuf(x, y, w, h, static_cast<const void*>(b.data));
}

void TView::writeLine(short x, short y, short w, short h, const void* b) noexcept
{
    const TScreenCell* cells = static_cast<const TScreenCell*>(b);
    // Each row gets the same cells, so b needs to hold one row of w cells, whatever h is.
    for (short row = 0; row < h; ++row)
        tviewwriter::writeRow(this, y + row, x, x + w, cells);
}

void TView::writeLine(short x, short y, short w, short h, const TDrawBuffer& b) noexcept
{
    writeLine(x, y, w, h, static_cast<const void*>(b.data));
}

void TView::writeChar(short x, short y, char c, uchar color, short count) noexcept
{
    if (count <= 0)
        return;
    TDrawBuffer b;
    b.moveChar(0, c, mapColor(color), ushort(count));
    writeLine(x, y, count, 1, b);
}

void TView::writeStr(short x, short y, const char* str, uchar color) noexcept
{
    if (str == nullptr)
        return;
    TDrawBuffer b;
    ushort cells = b.moveStr(0, str, mapColor(color));
    writeLine(x, y, short(cells), 1, b);
}
