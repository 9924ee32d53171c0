#include <tvision/tview.h>

#include <algorithm>
#include <climits>

#include <tvision/tgroup.h>
#include <tvision/tprogram.h>

#include "tviewinternal.h"

TPoint shadowSize = {2, 1};
uchar shadowAttr = 0x08;

TView* theTopView = nullptr;

Boolean TView::showMarkers = False;
uchar TView::errorAttr = 0xCF;

TView::TView(const TRect& bounds) noexcept
    : next(nullptr), size{0, 0}, options(0), eventMask(evMouseDown | evKeyDown | evCommand),
      state(sfVisible), origin{0, 0}, cursor{0, 0}, growMode(0), dragMode(dmLimitLoY),
      helpCtx(hcNoContext), owner(nullptr), squeezed(False), unsqueezedSize{0, 0}
{
    setBounds(bounds);
}

TView::~TView()
{
    // A view deleted while still inserted leaves its owner first.
    if (owner != nullptr)
        owner->remove(this);
}

void TView::shutDown()
{
    hide();
    if (owner != nullptr)
        owner->remove(this);
    TObject::shutDown();
}

// Geometry.

void TView::sizeLimits(TPoint& min, TPoint& max)
{
    min = {0, 0};
    if ((growMode & gfFixed) == 0 && owner != nullptr)
        max = owner->size;
    else
        max = {INT_MAX, INT_MAX};
}

TRect TView::getBounds() const noexcept
{
    return TRect(origin, origin + size);
}

TRect TView::getExtent() const noexcept
{
    return TRect(0, 0, size.x, size.y);
}

TRect TView::getClipRect() const noexcept
{
    TRect clip = getBounds();
    if (owner != nullptr)
        clip.intersect(owner->clip);
    clip.move(-origin.x, -origin.y);
    return clip;
}

Boolean TView::mouseInView(TPoint mouse) noexcept
{
    return getExtent().contains(makeLocal(mouse));
}

Boolean TView::containsMouse(TEvent& event) noexcept
{
    return (state & sfVisible) != 0 && mouseInView(event.mouse.where);
}

void TView::setBounds(const TRect& bounds) noexcept
{
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

namespace {

int clamp(int value, int min, int max) noexcept
{
    return value < min ? min : (value > max ? max : value);
}

// A bound that follows its owner's growth by delta: by the same amount, or in proportion.
void growBound(int& bound, int ownerSize, int delta, bool relative) noexcept
{
    if (relative) {
        int oldSize = ownerSize - delta;
        if (oldSize != 0)
            bound = (bound * ownerSize + oldSize / 2) / oldSize;
    } else
        bound += delta;
}

// The room a view that does not follow its owner's far edge has up to it, while the owner is
// squeezed below its full size: a view that kept clear of that edge at the full size (a window's
// subview inside its frame) stays clear of it by one cell, so that a frame line stays whole, and
// any other view stays inside the owner.
int roomBeforeFarEdge(int nearEdge, int farEdge, int ownerSize, int ownerFullSize) noexcept
{
    int clearance = farEdge < ownerFullSize ? 1 : 0;
    return ownerSize - clearance - nearEdge;
}

} // namespace

// A view that its limits squeezed (a screen smaller than the view, or a size below nothing)
// remembers the size it would have had, and grows from that one, so that it comes back whole
// when there is room again. It stays squeezed for as long as it has the size the squeeze gave,
// wherever it is moved meanwhile.
void TView::calcBounds(TRect& bounds, TPoint delta)
{
    bounds = getBounds();
    if (owner == nullptr)
        return;
    if (squeezed && size == squeezedSize)
        bounds.b = bounds.a + unsqueezedSize;
    bool relative = (growMode & gfGrowRel) != 0;
    if (growMode & gfGrowLoX)
        growBound(bounds.a.x, owner->size.x, delta.x, relative);
    if (growMode & gfGrowHiX)
        growBound(bounds.b.x, owner->size.x, delta.x, relative);
    if (growMode & gfGrowLoY)
        growBound(bounds.a.y, owner->size.y, delta.y, relative);
    if (growMode & gfGrowHiY)
        growBound(bounds.b.y, owner->size.y, delta.y, relative);
    TPoint wanted = bounds.b - bounds.a;
    TPoint min, max;
    sizeLimits(min, max);
    TPoint fits = {clamp(wanted.x, min.x, max.x), clamp(wanted.y, min.y, max.y)};
    // A squeezed owner squeezes the views that do not follow its far edges too, instead of
    // letting them cover its frame or reach beyond it.
    TView* ownerView = owner;
    if (ownerView->squeezed && ownerView->size == ownerView->squeezedSize) {
        TPoint full = ownerView->unsqueezedSize;
        if ((growMode & gfGrowHiX) == 0)
            fits.x =
                std::min(fits.x, roomBeforeFarEdge(bounds.a.x, bounds.b.x, owner->size.x, full.x));
        if ((growMode & gfGrowHiY) == 0)
            fits.y =
                std::min(fits.y, roomBeforeFarEdge(bounds.a.y, bounds.b.y, owner->size.y, full.y));
    }
    // An owner of no size at all leaves no room, but never a negative size.
    bounds.b.x = bounds.a.x + std::max(fits.x, 0);
    bounds.b.y = bounds.a.y + std::max(fits.y, 0);
    squeezed = bounds.b - bounds.a != wanted;
    squeezedSize = bounds.b - bounds.a;
    unsqueezedSize = wanted;
}

void TView::changeBounds(const TRect& bounds)
{
    setBounds(bounds);
    drawView();
}

void TView::locate(TRect& bounds)
{
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + clamp(bounds.b.x - bounds.a.x, min.x, max.x);
    bounds.b.y = bounds.a.y + clamp(bounds.b.y - bounds.a.y, min.y, max.y);
    TRect old = getBounds();
    if (bounds == old)
        return;
    changeBounds(bounds);
    if (owner != nullptr && (state & sfVisible) != 0) {
        // What the view no longer covers is drawn again from the views behind it.
        if (state & sfShadow) {
            old.Union(bounds);
            old.b += shadowSize;
        }
        drawUnderRect(old, nullptr);
    }
}

void TView::growTo(int x, int y)
{
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(int x, int y)
{
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

TPoint TView::makeGlobal(TPoint source) noexcept
{
    for (TView* v = this; v != nullptr; v = v->owner)
        source += v->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) noexcept
{
    for (TView* v = this; v != nullptr; v = v->owner)
        source -= v->origin;
    return source;
}

// Help, validation, data.

ushort TView::getHelpCtx()
{
    if (state & sfDragging)
        return hcDragging;
    return helpCtx;
}

Boolean TView::valid(ushort)
{
    return True;
}

ushort TView::dataSize()
{
    return 0;
}

void TView::getData(void*) {}

void TView::setData(void*) {}

void TView::awaken() {}

// State, selection and focus.

Boolean TView::getState(ushort aState) const noexcept
{
    return (state & aState) == aState;
}

void TView::hide()
{
    if (state & sfVisible)
        setState(sfVisible, False);
}

void TView::show()
{
    if ((state & sfVisible) == 0)
        setState(sfVisible, True);
}

void TView::setState(ushort aState, Boolean enable)
{
    if (enable)
        state |= aState;
    else
        state &= ushort(~aState);
    if (owner == nullptr)
        return;
    switch (aState) {
    case sfVisible:
        if (owner->state & sfExposed)
            setState(sfExposed, enable);
        if (enable)
            drawShow(nullptr);
        else
            drawHide(nullptr);
        if (options & ofSelectable)
            owner->resetCurrent();
        break;
    case sfCursorVis:
    case sfCursorIns: drawCursor(); break;
    case sfShadow: drawUnderView(True, nullptr); break;
    case sfFocused:
        resetCursor();
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    }
}

void TView::select()
{
    if ((options & ofSelectable) == 0)
        return;
    if (options & ofTopSelect)
        makeFirst();
    else if (owner != nullptr)
        owner->setCurrent(this, normalSelect);
}

Boolean TView::focus()
{
    if ((state & (sfSelected | sfModal)) != 0 || owner == nullptr)
        return True;
    if (!owner->focus())
        return False;
    TView* current = owner->current;
    if (current != nullptr && (current->options & ofValidate) != 0 &&
        !current->valid(cmReleasedFocus))
        return False;
    select();
    return True;
}

// Events.

void TView::clearEvent(TEvent& event) noexcept
{
    event.what = evNothing;
    event.message.infoPtr = this;
}

Boolean TView::eventAvail()
{
    // The pending event comes first and must not be overwritten by one looked at here.
    if (TProgram::hasPendingEvent())
        return True;
    TEvent event;
    event.getMouseEvent();
    if (event.what == evNothing)
        event.getKeyEvent();
    if (event.what == evNothing)
        return False;
    putEvent(event);
    return True;
}

void TView::getEvent(TEvent& event)
{
    if (owner != nullptr)
        owner->getEvent(event);
    else if (TProgram::application != nullptr && TProgram::application != this)
        TProgram::application->getEvent(event);
    else
        event.what = evNothing;
}

void TView::handleEvent(TEvent& event)
{
    if (event.what == evMouseDown && (state & (sfSelected | sfDisabled)) == 0 &&
        (options & ofSelectable)) {
        if (!focus() || (options & ofFirstClick) == 0)
            clearEvent(event);
    }
}

void TView::putEvent(TEvent& event)
{
    if (owner != nullptr)
        owner->putEvent(event);
    else if (TProgram::application != nullptr && TProgram::application != this)
        TProgram::application->putEvent(event);
}

void TView::keyEvent(TEvent& event)
{
    do
        getEvent(event);
    while (event.what != evKeyDown);
}

Boolean TView::mouseEvent(TEvent& event, ushort mask)
{
    do
        getEvent(event);
    while ((event.what & (mask | evMouseUp)) == 0);
    return event.what != evMouseUp;
}

// Modal execution.

void TView::endModal(ushort command)
{
    TView* top = TopView();
    if (top != nullptr && top != this)
        top->endModal(command);
}

ushort TView::execute()
{
    return cmCancel;
}

TView* TView::TopView() noexcept
{
    if (theTopView != nullptr)
        return theTopView;
    TView* p = this;
    while (p != nullptr && (p->state & sfModal) == 0)
        p = p->owner;
    return p;
}

// Colours.

TAttrPair TView::getColor(ushort color) noexcept
{
    TAttrPair pair = mapColor(uchar(color & 0xFF));
    if ((color >> 8) != 0)
        pair = TAttrPair(pair | (mapColor(uchar(color >> 8)) << 8));
    return pair;
}

TPalette& TView::getPalette() const
{
    static TPalette empty(nullptr, 0);
    return empty;
}

TColorAttr TView::mapColor(uchar color) noexcept
{
    if (color == 0)
        return errorAttr;
    for (TView* v = this; v != nullptr; v = v->owner) {
        TPalette& p = v->getPalette();
        if (p[0] != 0) {
            if (color > p[0])
                return errorAttr;
            color = p[color];
            if (color == 0)
                return errorAttr;
        }
    }
    return color;
}

// The views of the owner, in their order from front to back.

TView* TView::nextView() noexcept
{
    if (owner == nullptr || this == owner->last)
        return nullptr;
    return next;
}

TView* TView::prevView() noexcept
{
    if (owner == nullptr || this == owner->first())
        return nullptr;
    return prev();
}

TView* TView::prev() noexcept
{
    TView* p = this;
    while (p->next != nullptr && p->next != this)
        p = p->next;
    return p;
}

void TView::makeFirst()
{
    if (owner != nullptr)
        putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* Target)
{
    if (owner == nullptr || Target == this || Target == nextView() ||
        (Target != nullptr && Target->owner != owner))
        return;
    owner->removeView(this);
    owner->insertView(this, Target);
    if (state & sfVisible) {
        // Every view over the area is drawn again in its new place in the order.
        TRect area = getBounds();
        if (state & sfShadow)
            area.b += shadowSize;
        owner->clip.intersect(area);
        owner->drawSubViews(owner->first(), nullptr);
        owner->clip = owner->getExtent();
        if (options & ofSelectable)
            owner->resetCurrent();
    }
}

// Commands.

Boolean TView::commandSetChanged = False;
TCommandSet TView::curCommandSet;

namespace {

TCommandSet initialCommands() noexcept
{
    TCommandSet set;
    for (int i = 0; i < 256; ++i)
        set.enableCmd(i);
    set.disableCmd(cmZoom);
    set.disableCmd(cmClose);
    set.disableCmd(cmResize);
    set.disableCmd(cmNext);
    set.disableCmd(cmPrev);
    return set;
}

// Set before any application exists, so that commands can be queried at any time.
struct CommandSetInit {
    CommandSetInit() noexcept { resetCommandState(); }
} commandSetInit;

} // namespace

void resetCommandState() noexcept
{
    TView::curCommandSet = initialCommands();
    TView::commandSetChanged = False;
}

Boolean TView::commandEnabled(ushort command) noexcept
{
    return curCommandSet.has(command);
}

void TView::disableCommands(TCommandSet& commands) noexcept
{
    if (!(curCommandSet & commands).isEmpty())
        commandSetChanged = True;
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(TCommandSet& commands) noexcept
{
    if ((curCommandSet & commands) != commands)
        commandSetChanged = True;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) noexcept
{
    if (curCommandSet.has(command))
        commandSetChanged = True;
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) noexcept
{
    if (!curCommandSet.has(command))
        commandSetChanged = True;
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) noexcept
{
    commands = curCommandSet;
}

void TView::setCommands(TCommandSet& commands) noexcept
{
    if (curCommandSet != commands)
        commandSetChanged = True;
    curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, Boolean enable) noexcept
{
    if (enable)
        enableCommands(commands);
    else
        disableCommands(commands);
}

void* message(TView* receiver, ushort what, ushort command, void* infoPtr)
{
    if (receiver == nullptr)
        return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    if (event.what == evNothing)
        return event.message.infoPtr;
    return nullptr;
}
