#include <tvision/tscrollbar.h>

#include <algorithm>

#include <tvision/tgroup.h>
#include <tvision/util.h>

// Palette: 1 page areas, 2 arrows, 3 thumb.
static const char cpScrollBar[] = "\x04\x05\x05";

TScrollChars TScrollBar::vChars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
TScrollChars TScrollBar::hChars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};

TScrollBar::TScrollBar(const TRect& bounds) noexcept
    : TView(bounds), value(0), chars(), minVal(0), maxVal(0), pgStep(1), arStep(1)
{
    eventMask |= evMouseWheel;
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        std::copy(vChars, vChars + sizeof(TScrollChars), chars);
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::copy(hChars, hChars + sizeof(TScrollChars), chars);
    }
}

void TScrollBar::draw()
{
    drawPos(getPos());
}

// The bar is drawn as one run of cells; writeBuf lays a vertical bar's cells down its rows.
void TScrollBar::drawPos(int pos) noexcept
{
    TDrawBuffer b;
    int s = getSize() - 1;
    TColorAttr arrows = TColorAttr(getColor(2));
    b.moveChar(0, chars[0], arrows, 1);
    if (maxVal == minVal)
        b.moveChar(1, chars[4], TColorAttr(getColor(1)), ushort(s - 1));
    else {
        b.moveChar(1, chars[2], TColorAttr(getColor(1)), ushort(s - 1));
        b.moveChar(ushort(pos), chars[3], TColorAttr(getColor(3)), 1);
    }
    b.moveChar(ushort(s), chars[1], arrows, 1);
    writeBuf(0, 0, short(size.x), short(size.y), b);
}

TPalette& TScrollBar::getPalette() const
{
    static TPalette palette(cpScrollBar, sizeof(cpScrollBar) - 1);
    return palette;
}

// The thumb's cell, from 1 to getSize() - 2, in proportion to the value within the range.
int TScrollBar::getPos() noexcept
{
    int r = maxVal - minVal;
    if (r == 0)
        return 1;
    return int(((long(value - minVal) * (getSize() - 3)) + (r >> 1)) / r) + 1;
}

int TScrollBar::getSize() noexcept
{
    int s = size.x == 1 ? size.y : size.x;
    return std::max(3, s);
}

// The part of the bar under a local mouse position, or -1 when the mouse is off the bar (more
// than one cell away, so that a drag may stray a little).
int TScrollBar::partAt(TPoint mouse) noexcept
{
    TRect extent = getExtent();
    extent.grow(1, 1);
    if (!extent.contains(mouse))
        return -1;
    int mark = size.x == 1 ? mouse.y : mouse.x;
    int p = getPos();
    int s = getSize() - 1;
    if (mark == p)
        return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < p)
        part = sbPageLeft;
    else if (mark < s)
        part = sbPageRight;
    else
        part = sbRightArrow;
    if (size.x == 1)
        part += 4;
    return part;
}

int TScrollBar::scrollStep(int part)
{
    int step = (part & 2) == 0 ? arStep : pgStep;
    return (part & 1) == 0 ? -step : step;
}

void TScrollBar::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        message(owner, evBroadcast, cmScrollBarClicked, this);
        if (partAt(makeLocal(event.mouse.where)) == sbIndicator)
            trackThumb(event);
        else
            repeatClick(event);
        clearEvent(event);
        break;
    case evKeyDown: handleKey(event); break;
    case evMouseWheel: handleWheel(event); break;
    }
}

// A turn of the wheel in the bar's own direction (up and down for a vertical bar, left and right
// for a horizontal one) moves the value by three lines, or by one arrow step where a step is
// more than a line already (the columns of a list). Turns the other way are left alone.
void TScrollBar::handleWheel(TEvent& event)
{
    uchar backwards = size.x == 1 ? mwUp : mwLeft;
    uchar forwards = size.x == 1 ? mwDown : mwRight;
    int step = arStep == 1 ? 3 : arStep;
    if (event.mouse.wheel == backwards)
        setValue(value - step);
    else if (event.mouse.wheel == forwards)
        setValue(value + step);
    else
        return;
    clearEvent(event);
}

// Arrows and page areas step the value on the press and on every auto-repeat while the mouse
// stays over the part first pressed.
void TScrollBar::repeatClick(TEvent& event)
{
    int clickPart = partAt(makeLocal(event.mouse.where));
    do {
        if (clickPart >= 0 && partAt(makeLocal(event.mouse.where)) == clickPart)
            setValue(value + scrollStep(clickPart));
    } while (mouseEvent(event, evMouseAuto));
}

// The thumb follows the mouse along the bar; the value is set once, on release, when the mouse
// is still near the bar.
void TScrollBar::trackThumb(TEvent& event)
{
    TRect extent = getExtent();
    extent.grow(1, 1);
    int p = getPos();
    int s = getSize() - 1;
    Boolean tracking;
    do {
        TPoint mouse = makeLocal(event.mouse.where);
        tracking = extent.contains(mouse);
        int i;
        if (tracking) {
            i = size.x == 1 ? mouse.y : mouse.x;
            i = std::min(std::max(i, 1), s - 1);
        } else
            i = getPos();
        if (i != p) {
            drawPos(i);
            p = i;
        }
    } while (mouseEvent(event, evMouseMove));
    if (tracking && s > 2) {
        s -= 2;
        setValue(int((long(p - 1) * (maxVal - minVal) + (s >> 1)) / s) + minVal);
    }
}

// The keys a scroll bar takes when its window lets it (ofPostProcess): a horizontal bar the
// left/right family, a vertical one the up/down family.
void TScrollBar::handleKey(TEvent& event)
{
    if ((state & sfVisible) == 0)
        return;
    int part = sbIndicator;
    int target = value;
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    if (size.y == 1) {
        switch (key) {
        case kbLeft: part = sbLeftArrow; break;
        case kbRight: part = sbRightArrow; break;
        case kbCtrlLeft: part = sbPageLeft; break;
        case kbCtrlRight: part = sbPageRight; break;
        case kbHome: target = minVal; break;
        case kbEnd: target = maxVal; break;
        default: return;
        }
    } else {
        switch (key) {
        case kbUp: part = sbUpArrow; break;
        case kbDown: part = sbDownArrow; break;
        case kbPgUp: part = sbPageUp; break;
        case kbPgDn: part = sbPageDown; break;
        case kbCtrlPgUp: target = minVal; break;
        case kbCtrlPgDn: target = maxVal; break;
        default: return;
        }
    }
    message(owner, evBroadcast, cmScrollBarClicked, this);
    if (part != sbIndicator)
        target = value + scrollStep(part);
    setValue(target);
    clearEvent(event);
}

void TScrollBar::scrollDraw()
{
    message(owner, evBroadcast, cmScrollBarChanged, this);
}

// The value is clamped into the range (a maximum below the minimum becomes the minimum); the
// bar redraws when anything shown changed and tells its owner when the value did.
void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) noexcept
{
    aMax = std::max(aMax, aMin);
    aValue = std::min(std::max(aValue, aMin), aMax);
    int oldValue = value;
    if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        if (oldValue != aValue)
            scrollDraw();
    }
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) noexcept
{
    setParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::setStep(int aPgStep, int aArStep) noexcept
{
    setParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::setValue(int aValue) noexcept
{
    setParams(aValue, minVal, maxVal, pgStep, arStep);
}
