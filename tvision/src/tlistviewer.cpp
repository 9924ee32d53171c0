#include <tvision/tlistviewer.h>

#include <algorithm>
#include <vector>

#include <tvision/tgroup.h>
#include <tvision/tscrollbar.h>
#include <tvision/util.h>

#include "tviewinternal.h"

// Palette: 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
static const char cpListViewer[] = "\x1A\x1A\x1B\x1C\x1D";

const char* TListViewer::emptyText = "<empty>";
char TListViewer::separatorChar = '\xB3';

// Drag auto-repeats beyond the edge needed before the focus moves on by one step.
static const int mouseAutosToSkip = 4;

TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar) noexcept
    : TView(bounds), hScrollBar(nullptr), vScrollBar(nullptr), numCols(short(aNumCols)), topItem(0),
      focused(0), range(0)
{
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    if (numCols < 1)
        numCols = 1;
    // A single column scrolls by items; several columns scroll by whole columns.
    if (aVScrollBar != nullptr) {
        if (numCols == 1)
            aVScrollBar->setStep(std::max(size.y - 1, 1), 1);
        else
            aVScrollBar->setStep(rows() * numCols, rows());
    }
    if (aHScrollBar != nullptr)
        aHScrollBar->setStep(size.x / numCols, 1);
    hScrollBar = aHScrollBar;
    vScrollBar = aVScrollBar;
}

// Columns start at a multiple of the new height again, with the focused item in view.
void TListViewer::changeBounds(const TRect& bounds)
{
    TView::changeBounds(bounds);
    if (numCols > 1)
        topItem = short(topItem - topItem % rows());
    scrollToFocused();
    if (hScrollBar != nullptr)
        hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar != nullptr)
        vScrollBar->setStep(rows(), vScrollBar->arStep);
}

// The rows of a column in the arithmetic of focus and scrolling: a list squeezed to no height
// still counts one, so that no step is empty and nothing divides by zero.
short TListViewer::rows() const noexcept
{
    return short(size.y > 0 ? size.y : 1);
}

short TListViewer::columnWidth() const noexcept
{
    return short(size.x / numCols + 1);
}

// Items run down the columns; each cell shows the item's text from one cell inside its left
// edge, and the column's last cell holds the divider.
void TListViewer::draw()
{
    Boolean active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    TColorAttr normalColor = TColorAttr(getColor(active ? 1 : 2));
    TColorAttr focusedColor = TColorAttr(getColor(3));
    TColorAttr selectedColor = TColorAttr(getColor(4));
    TColorAttr dividerColor = TColorAttr(getColor(5));
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    short colWidth = columnWidth();
    // getText may fill every cell of the column (and those scrolled away) with characters of up
    // to four bytes each, plus the NUL; moveStr then cuts the text by cells.
    short textBytes = short(std::min(4 * (colWidth + indent) + 1, 0x7FFF));
    std::vector<char> text(static_cast<size_t>(textBytes));

    TDrawBuffer b;
    for (int i = 0; i < size.y; i++) {
        for (short j = 0; j < numCols; j++) {
            short item = short(j * size.y + i + topItem);
            ushort curCol = ushort(j * colWidth);
            TColorAttr color;
            if (active && focused == item && range > 0) {
                color = focusedColor;
                setCursor(curCol + 1, i);
            } else if (item < range && isSelected(item))
                color = selectedColor;
            else
                color = normalColor;

            b.moveChar(curCol, ' ', color, ushort(colWidth));
            if (item < range) {
                text[0] = '\0';
                getText(text.data(), item, textBytes);
                text.back() = '\0';
                b.moveStr(ushort(curCol + 1), text.data(), color, ushort(colWidth), ushort(indent));
            } else if (i == 0 && j == 0)
                b.moveStr(ushort(curCol + 1), emptyText, TColorAttr(getColor(1)));
            b.moveChar(ushort(curCol + colWidth - 1), separatorChar, dividerColor, 1);
        }
        writeLine(0, short(i), short(size.x), 1, b);
    }
}

// Focuses the item and scrolls by whole columns (or, in one column, by items) until it shows.
void TListViewer::focusItem(short item)
{
    focused = item;
    if (vScrollBar != nullptr)
        vScrollBar->setValue(item);
    else
        drawView();
    scrollToFocused();
}

void TListViewer::scrollToFocused() noexcept
{
    if (focused < topItem) {
        if (numCols == 1)
            topItem = focused;
        else
            topItem = short(focused - focused % rows());
    } else if (focused >= topItem + rows() * numCols) {
        if (numCols == 1)
            topItem = short(focused - rows() + 1);
        else
            topItem = short(focused - focused % rows() - rows() * (numCols - 1));
    }
}

void TListViewer::focusItemNum(short item)
{
    if (item < 0)
        item = 0;
    else if (item >= range && range > 0)
        item = short(range - 1);
    if (range != 0)
        focusItem(item);
}

TPalette& TListViewer::getPalette() const
{
    static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
    return palette;
}

void TListViewer::getText(char* dest, short, short maxLen)
{
    if (maxLen > 0)
        *dest = '\0';
}

Boolean TListViewer::isSelected(short item)
{
    return item == focused;
}

short TListViewer::itemAt(TPoint mouse) const noexcept
{
    return short(mouse.y + rows() * (mouse.x / columnWidth()) + topItem);
}

void TListViewer::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: handleMouse(event); break;
    case evKeyDown: handleKey(event); break;
    case evMouseWheel: handleWheel(event); break;
    case evBroadcast: handleBroadcast(event); break;
    }
}

// The press focuses the item under the mouse and the focus follows a drag; beyond an edge the
// list scrolls on auto-repeat. A double click also selects the item.
void TListViewer::handleMouse(TEvent& event)
{
    Boolean doubleClick = isDoubleClick(event);
    short oldItem = focused;
    short newItem = mouseInView(event.mouse.where) ? itemAt(makeLocal(event.mouse.where)) : oldItem;
    int autos = 0;
    do {
        if (newItem != oldItem)
            focusAndDraw(newItem);
        oldItem = newItem;
        TPoint mouse = makeLocal(event.mouse.where);
        if (mouseInView(event.mouse.where))
            newItem = itemAt(mouse);
        else {
            if (event.what == evMouseAuto)
                autos++;
            if (autos == mouseAutosToSkip) {
                autos = 0;
                newItem = itemBeyondEdge(mouse);
            }
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    focusAndDraw(newItem);
    if (doubleClick && range > newItem)
        selectItem(newItem);
    clearEvent(event);
}

// A wheel turn moves the focus three items up or down, or in several columns a column left or
// right; the list scrolls with it as for the keys.
void TListViewer::handleWheel(TEvent& event)
{
    const short wheelItems = 3;
    short newItem;
    switch (event.mouse.wheel) {
    case mwUp: newItem = short(focused - wheelItems); break;
    case mwDown: newItem = short(focused + wheelItems); break;
    case mwLeft:
        if (numCols <= 1)
            return;
        newItem = short(focused - rows());
        break;
    case mwRight:
        if (numCols <= 1)
            return;
        newItem = short(focused + rows());
        break;
    default: return;
    }
    focusAndDraw(newItem);
    clearEvent(event);
}

// Focuses the item and draws the list once: the draw that the vertical bar's change would bring
// (through its broadcast) is left to the one that follows.
void TListViewer::focusAndDraw(short item)
{
    drawFollows = True;
    focusItemNum(item);
    drawFollows = False;
    drawView();
}

// Where the focus goes on one auto-repeat of a drag outside the list.
short TListViewer::itemBeyondEdge(TPoint mouse) const noexcept
{
    if (numCols == 1) {
        if (mouse.y < 0)
            return short(focused - 1);
        if (mouse.y >= size.y)
            return short(focused + 1);
        return focused;
    }
    if (mouse.x < 0)
        return short(focused - rows());
    if (mouse.x >= size.x)
        return short(focused + rows());
    if (mouse.y < 0)
        return short(focused - focused % rows());
    if (mouse.y >= size.y)
        return short(focused - focused % rows() + rows() - 1);
    return focused;
}

// Moving keys and Space; every other key (letters and digits among them) is left for others, and
// a pasted key is never one of them.
void TListViewer::handleKey(TEvent& event)
{
    if ((event.keyDown.controlKeyState & kbPaste) != 0)
        return;
    short newItem;
    if (event.keyDown.charScan.charCode == ' ' && focused < range) {
        selectItem(focused);
        newItem = focused;
    } else {
        switch (ctrlToArrow(event.keyDown.keyCode)) {
        case kbUp: newItem = short(focused - 1); break;
        case kbDown: newItem = short(focused + 1); break;
        case kbRight:
            if (numCols <= 1)
                return;
            newItem = short(focused + rows());
            break;
        case kbLeft:
            if (numCols <= 1)
                return;
            newItem = short(focused - rows());
            break;
        case kbPgDn: newItem = short(focused + rows() * numCols); break;
        case kbPgUp: newItem = short(focused - rows() * numCols); break;
        case kbHome: newItem = topItem; break;
        case kbEnd: newItem = short(topItem + rows() * numCols - 1); break;
        case kbCtrlPgDn: newItem = short(range - 1); break;
        case kbCtrlPgUp: newItem = 0; break;
        default: return;
        }
    }
    focusAndDraw(newItem);
    clearEvent(event);
}

// A click on one of the list's bars selects the list; a move of its vertical bar focuses the
// item at the bar's value.
void TListViewer::handleBroadcast(TEvent& event)
{
    if ((options & ofSelectable) == 0)
        return;
    void* sender = event.message.infoPtr;
    if (event.message.command == cmScrollBarClicked && sender != nullptr &&
        (sender == hScrollBar || sender == vScrollBar))
        select();
    else if (event.message.command == cmScrollBarChanged && sender != nullptr) {
        if (sender == vScrollBar) {
            focusItemNum(short(vScrollBar->value));
            if (!drawFollows)
                drawView();
        } else if (sender == hScrollBar)
            drawView();
    }
}

void TListViewer::selectItem(short)
{
    message(owner, evBroadcast, cmListItemSelected, this);
}

// The focus goes back to 0 only when it lies beyond the new count; the bar then gets the range
// 0 to count - 1 with the focus as its value, and a value the clamp moved focuses that item.
void TListViewer::setRange(short aRange)
{
    range = aRange;
    if (focused > aRange)
        focused = 0;
    if (vScrollBar != nullptr)
        vScrollBar->setParams(focused, 0, aRange - 1, vScrollBar->pgStep, vScrollBar->arStep);
    else
        drawView();
}

void TListViewer::showSBar(TScrollBar* sBar)
{
    if (sBar == nullptr)
        return;
    if (getState(sfActive) && getState(sfVisible))
        sBar->show();
    else
        sBar->hide();
}

void TListViewer::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive | sfVisible)) != 0) {
        showSBar(hScrollBar);
        showSBar(vScrollBar);
        drawView();
    }
}

void TListViewer::shutDown()
{
    hScrollBar = nullptr;
    vScrollBar = nullptr;
    TView::shutDown();
}
