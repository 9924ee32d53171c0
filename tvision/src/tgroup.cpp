/*
 * Keeps child views in a ring, picks one as current, passes events and state changes down to them,
 * and draws them through a cell buffer when it can get one. In a modal loop, execute() takes an
 * event and gives it to handleEvent(), which sets phase so that doHandleEvent() can decide for
 * each subview. insertBefore() and remove() keep owner, next, last and current in step with each
 * other. Calls to lock() and unlock() must pair up, as unlock() draws the group when lockFlag
 * falls back to zero.
 */
#include <tvision/tgroup.h>

#include "tviewinternal.h"

TGroup::TGroup(const TRect& bounds) noexcept
    : TView(bounds), current(nullptr), last(nullptr), phase(phFocused), buffer(nullptr),
      lockFlag(0), endState(0)
{
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    eventMask = 0xFFFF;
}

TGroup::~TGroup()
{
    // Deleted without destroy(): the subviews still go with the group, after the group has
    // left its owner so that nothing is drawn on the way.
    if (owner != nullptr)
        owner->remove(this);
    // remove() comes first, so the view has no owner and is out of the ring when it is destroyed;
    // last then names another view, or null, which ends the loop.
    while (last != nullptr) {
        TView* p = last;
        remove(p);
        TObject::destroy(p);
    }
    freeBuffer();
}

void TGroup::shutDown()
{
    // Hidden first, so that nothing behind is drawn again for each subview that goes.
    TView* p = last;
    if (p != nullptr) {
        do {
            p->hide();
            p = p->prev();
        } while (p != last);
        // There is no remove() here: the loop relies on destroy() taking the view out of the ring,
        // which moves last on until it is null.
        while (last != nullptr)
            TObject::destroy(last);
    }
    freeBuffer();
    current = nullptr;
    TView::shutDown();
}

// The list of subviews: a ring through next, last is the back-most, last->next the front-most.

TView* TGroup::first() noexcept
{
    return last != nullptr ? last->next : nullptr;
}

// Counts from last, so 0 gives the back-most view and 1 the front-most; with three views, 3 comes
// round to last again. An empty group gives null.
TView* TGroup::at(short index) noexcept
{
    TView* p = last;
    while (p != nullptr && index-- > 0)
        p = p->next;
    return p;
}

// Counts as at() does, from 1 for the front-most up to the number of views for last; 0 means that
// p is null or not in this ring.
short TGroup::indexOf(TView* p) noexcept
{
    if (last == nullptr || p == nullptr)
        return 0;
    short index = 0;
    TView* v = last;
    do {
        ++index;
        v = v->next;
    } while (v != p && v != last);
    return v == p ? index : short(0);
}

// Links p in front of Target, or as the new last when Target is null. It changes only the links
// and the owner, and leaves hiding and showing to insertBefore().
void TGroup::insertView(TView* p, TView* Target) noexcept
{
    p->owner = this;
    if (Target != nullptr) {
        // A view can only be linked in after another, so the one before Target is needed. For the
        // front-most view that is last, which stays last, and p becomes the new front.
        Target = Target->prev();
        p->next = Target->next;
        Target->next = p;
    } else {
        if (last == nullptr)
            p->next = p;
        else {
            p->next = last->next;
            last->next = p;
        }
        last = p;
    }
}

void TGroup::removeView(TView* p) noexcept
{
    if (last == nullptr || p == nullptr)
        return;
    TView* s = last;
    // Stops at the view whose next is p; a full turn without meeting p leaves the ring as it was.
    while (s->next != p) {
        if (s->next == last)
            return;
        s = s->next;
    }
    s->next = p->next;
    // A view that is its own next was the only one, so the ring is now empty; otherwise the view
    // before p becomes the back-most.
    if (p == last)
        last = (p == p->next) ? nullptr : s;
}

// A view that already has an owner is refused, because its single next field can serve only one
// ring, and so is a Target from another group.
void TGroup::insertBefore(TView* p, TView* Target)
{
    if (p == nullptr || p->owner != nullptr || (Target != nullptr && Target->owner != this))
        return;
    // Half of the room left over goes before the view: 30 columns in a group of 80 start at 25.
    if (p->options & ofCenterX)
        p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY)
        p->origin.y = (size.y - p->size.y) / 2;
    // Saved before hide() changes it, so a view that came in hidden stays hidden and a visible one
    // is shown only once it is linked.
    ushort saveState = p->state;
    p->hide();
    insertView(p, Target);
    if (saveState & sfVisible)
        p->show();
    if (saveState & sfActive)
        p->setState(sfActive, True);
}

void TGroup::insert(TView* p) noexcept
{
    insertBefore(p, first());
}

void TGroup::remove(TView* p)
{
    if (p == nullptr || p->owner != this)
        return;
    ushort saveState = p->state;
    p->hide();
    // Done while p is still linked, so that current does not keep pointing to a view that has left
    // the ring.
    if (current == p)
        setCurrent(nullptr, leaveSelect);
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    if (saveState & sfVisible)
        p->show();
}

// Iteration, front to back.

void TGroup::forEach(void (*func)(TView*, void*), void* args)
{
    TView* term = last;
    TView* p = last;
    if (p == nullptr)
        return;
    // The next view is read before func runs, so func may remove or destroy the view it is given.
    TView* following = p->next;
    do {
        p = following;
        following = p->next;
        func(p, args);
    } while (p != term);
}

TView* TGroup::firstThat(Boolean (*func)(TView*, void*), void* args)
{
    TView* p = last;
    if (p == nullptr)
        return nullptr;
    do {
        p = p->next;
        if (func(p, args))
            return p;
    } while (p != last);
    return nullptr;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) noexcept
{
    TView* p = last;
    if (p == nullptr)
        return nullptr;
    do {
        p = p->next;
        if ((p->state & aState) == aState && (p->options & aOptions) == aOptions)
            return p;
    } while (p != last);
    return nullptr;
}

// Selection and focus.

namespace {

bool canBeSelected(const TView* p) noexcept
{
    return (p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable) != 0;
}

void setStateOf(TView* p, ushort aState, Boolean enable)
{
    if (p != nullptr)
        p->setState(aState, enable);
}

} // namespace

// The mode decides who keeps sfSelected: enterSelect leaves it on the old view, leaveSelect does
// not set it on the new one. ModalScope uses the two as a pair. Focus moves only while the group
// itself has it, and the old view gives it up before the new one gets it.
void TGroup::setCurrent(TView* p, selectMode mode)
{
    if (current == p)
        return;
    lock();
    if (state & sfFocused)
        setStateOf(current, sfFocused, False);
    if (mode != enterSelect)
        setStateOf(current, sfSelected, False);
    if (mode != leaveSelect)
        setStateOf(p, sfSelected, True);
    if (state & sfFocused)
        setStateOf(p, sfFocused, True);
    current = p;
    unlock();
}

void TGroup::resetCurrent()
{
    setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect);
}

// Walks round from current past views that are hidden, disabled or not selectable. Coming back to
// current ends the walk with null, so a lone candidate is not reported as its own successor.
TView* TGroup::findNext(Boolean forwards) noexcept
{
    if (current == nullptr)
        return nullptr;
    TView* p = current;
    do
        p = forwards ? p->next : p->prev();
    while (!canBeSelected(p) && p != current);
    return p != current ? p : nullptr;
}

void TGroup::selectNext(Boolean forwards)
{
    TView* p = findNext(forwards);
    if (p != nullptr)
        p->select();
}

// Having no other view to go to counts as success; otherwise the result is whatever focus() gives.
Boolean TGroup::focusNext(Boolean forwards)
{
    TView* p = findNext(forwards);
    return p != nullptr ? p->focus() : True;
}

void TGroup::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        lock();
        for (TView* p = first(); p != nullptr; p = p->nextView())
            p->setState(aState & (sfActive | sfDragging), enable);
        unlock();
    }
    if ((aState & sfFocused) && current != nullptr)
        current->setState(sfFocused, enable);
    if (aState & sfExposed) {
        // Hidden subviews are skipped. The buffer goes with the exposure, and getBuffer() makes no
        // new one until sfExposed is back.
        for (TView* p = first(); p != nullptr; p = p->nextView())
            if (p->state & sfVisible)
                p->setState(sfExposed, enable);
        if (!enable)
            freeBuffer();
    }
}

// Events.

namespace {

struct HandleStruct {
    TEvent& event;
    TGroup& group;
};

void doHandleEvent(TView* p, void* arg)
{
    HandleStruct& hs = *static_cast<HandleStruct*>(arg);
    TEvent& event = hs.event;
    // This covers firstThat() finding no view under the mouse, and it stops the rest of a pass
    // once a view has cleared the event.
    if (p == nullptr || event.what == evNothing)
        return;
    if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents)))
        return;
    switch (hs.group.phase) {
    case TView::phPreProcess:
        if ((p->options & ofPreProcess) == 0)
            return;
        break;
    case TView::phPostProcess:
        if ((p->options & ofPostProcess) == 0)
            return;
        break;
    case TView::phFocused: break;
    }
    if (event.what & p->eventMask)
        p->handleEvent(event);
}

Boolean hasMouse(TView* p, void* arg)
{
    return p->containsMouse(*static_cast<TEvent*>(arg));
}

} // namespace

// Pasted keys are text for the focused view alone: no hotkey, default button or scroll bar sees
// them before or after it, and a paste the focused view leaves does nothing.
void TGroup::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    HandleStruct hs{event, *this};
    if (event.what == evKeyDown && (event.keyDown.controlKeyState & kbPaste) != 0) {
        phase = phFocused;
        doHandleEvent(current, &hs);
        if (event.what == evKeyDown)
            clearEvent(event);
    } else if (event.what & focusedEvents) {
        // phase must be set before each pass, since doHandleEvent() reads it to choose between
        // ofPreProcess, ofPostProcess and no option test. A current view with ofPreProcess meets
        // an event it left uncleared a second time.
        phase = phPreProcess;
        forEach(doHandleEvent, &hs);
        phase = phFocused;
        doHandleEvent(current, &hs);
        phase = phPostProcess;
        forEach(doHandleEvent, &hs);
    } else {
        phase = phFocused;
        if (event.what & positionalEvents)
            doHandleEvent(firstThat(hasMouse, &event), &hs);
        else
            forEach(doHandleEvent, &hs);
    }
    phase = phFocused;
}

void TGroup::eventError(TEvent& event)
{
    if (owner != nullptr)
        owner->eventError(event);
}

// Modal execution.

ushort TGroup::execute()
{
    // The inner loop runs until endModal() stores a command. If valid() refuses that command, the
    // outer loop sets endState back to 0 and carries on, so the view stays modal.
    do {
        endState = 0;
        do {
            TEvent event;
            getEvent(event);
            handleEvent(event);
            if (event.what != evNothing)
                eventError(event);
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

namespace {

// What execView changes for the time of a modal loop, and gives back afterwards, also when
// an exception leaves the loop.
class ModalScope {
public:
    ModalScope(TGroup& aGroup, TView& aView)
        : group(aGroup), view(aView), saveOptions(aView.options), saveOwner(aView.owner),
          saveTopView(theTopView), saveCurrent(aGroup.current)
    {
        TView::getCommands(saveCommands);
        theTopView = &view;
        view.options &= ushort(~ofSelectable);
        view.setState(sfModal, True);
        group.setCurrent(&view, TView::enterSelect);
        // A view without an owner joins the group only for the loop; the destructor looks at
        // saveOwner to know whether to take it out again.
        if (saveOwner == nullptr)
            group.insert(&view);
    }
    ~ModalScope()
    {
        if (saveOwner == nullptr)
            group.remove(&view);
        // The saved view is still marked selected, because enterSelect left it so; leaveSelect
        // therefore makes it current without setting the flag again.
        group.setCurrent(saveCurrent, TView::leaveSelect);
        view.setState(sfModal, False);
        view.options = saveOptions;
        theTopView = saveTopView;
        TView::setCommands(saveCommands);
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    TGroup& group;
    TView& view;
    ushort saveOptions;
    TGroup* saveOwner;
    TView* saveTopView;
    TView* saveCurrent;
    TCommandSet saveCommands;
};

} // namespace

ushort TGroup::execView(TView* p)
{
    if (p == nullptr)
        return cmCancel;
    // The destructor runs after execute() has produced its result, so restoring the old state does
    // not alter the command returned.
    ModalScope scope(*this, *p);
    return p->execute();
}

void TGroup::endModal(ushort command)
{
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}

Boolean TGroup::valid(ushort command)
{
    // Releasing the focus concerns the current view alone, and only if it has ofValidate. For
    // other commands the first subview to refuse ends the search.
    if (command == cmReleasedFocus) {
        if (current != nullptr && (current->options & ofValidate))
            return current->valid(command);
        return True;
    }
    for (TView* p = first(); p != nullptr; p = p->nextView())
        if (!p->valid(command))
            return False;
    return True;
}

ushort TGroup::getHelpCtx()
{
    ushort h = hcNoContext;
    if (current != nullptr)
        h = current->getHelpCtx();
    if (h == hcNoContext)
        h = TView::getHelpCtx();
    return h;
}

void TGroup::awaken()
{
    for (TView* p = first(); p != nullptr; p = p->nextView())
        p->awaken();
}

// Data of the subviews, in insertion order.

ushort TGroup::dataSize()
{
    ushort total = 0;
    for (TView* p = last; p != nullptr; p = p->prevView())
        total = ushort(total + p->dataSize());
    return total;
}

void TGroup::getData(void* rec)
{
    size_t offset = 0;
    // Walks as dataSize() does, so offsets agree: sizes 2 and 10 put the second subview's data at
    // byte 2. setData() must keep the same order.
    for (TView* p = last; p != nullptr; p = p->prevView()) {
        p->getData(static_cast<char*>(rec) + offset);
        offset += p->dataSize();
    }
}

void TGroup::setData(void* rec)
{
    size_t offset = 0;
    for (TView* p = last; p != nullptr; p = p->prevView()) {
        p->setData(static_cast<char*>(rec) + offset);
        offset += p->dataSize();
    }
}

// Drawing.

void TGroup::draw()
{
    if (buffer == nullptr) {
        getBuffer();
        if (buffer != nullptr) {
            // The count is changed directly because unlock() would call drawView() on reaching
            // zero, while this draw is still under way.
            ++lockFlag;
            redraw();
            --lockFlag;
        }
    }
    if (buffer != nullptr)
        writeBuf(0, 0, short(size.x), short(size.y), buffer);
    else {
        // Without a buffer, clip is narrowed for this redraw only and then set back to the full
        // extent.
        clip = getClipRect();
        redraw();
        clip = getExtent();
    }
}

void TGroup::redraw() noexcept
{
    drawSubViews(first(), nullptr);
}

void TGroup::drawSubViews(TView* p, TView* bottom) noexcept
{
    while (p != nullptr && p != bottom) {
        p->drawView();
        p = p->nextView();
    }
}

// Counts only if there is a buffer or a lock is already held, so without either the matching
// unlock() does nothing.
void TGroup::lock() noexcept
{
    if (buffer != nullptr || lockFlag != 0)
        ++lockFlag;
}

void TGroup::unlock() noexcept
{
    if (lockFlag != 0 && --lockFlag == 0)
        drawView();
}

void TGroup::resetCursor()
{
    if (current != nullptr)
        current->resetCursor();
}

void TGroup::changeBounds(const TRect& bounds)
{
    TPoint d = {(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    // The buffer is sized for the old bounds, so it goes before they change. getBuffer() must come
    // before lock(), which would not count without a buffer. Growing from 40x10 to 50x12 gives
    // each subview d = (10, 2).
    freeBuffer();
    setBounds(bounds);
    clip = getExtent();
    getBuffer();
    lock();
    for (TView* p = first(); p != nullptr; p = p->nextView()) {
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    }
    unlock();
}

void TGroup::getBuffer() noexcept
{
    if ((state & sfExposed) && (options & ofBuffered) && buffer == nullptr && size.x > 0 &&
        size.y > 0) {
        size_t cells = size_t(size.x) * size_t(size.y);
        buffer = new TScreenCell[cells];
        // What no subview covers shows blank.
        for (size_t i = 0; i < cells; ++i)
            buffer[i] = TScreenCell{' ', 0x07, 0, {}};
    }
}

void TGroup::freeBuffer() noexcept
{
    if ((options & ofBuffered) && buffer != nullptr) {
        delete[] buffer;
        buffer = nullptr;
    }
}
