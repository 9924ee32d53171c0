// The modal loop of an open menu: TMenuView::execute.
#include <tvision/tgroup.h>
#include <tvision/tkeys.h>
#include <tvision/tmenuview.h>
#include <tvision/util.h>

namespace {

enum MenuAction { doNothing, doSelect, doReturn };

} // namespace

struct TMenuView::MenuLoop {
    explicit MenuLoop(TMenuView& aView) : view(aView) {}

    ushort run();

    MenuAction actionFor();
    MenuAction onMouseDown();
    MenuAction onMouseUp();
    MenuAction onMouseMove();
    MenuAction onKeyDown();
    MenuAction onCharacter();
    MenuAction onCommand();
    void enterCurrent(MenuAction action);
    void openSubMenu(TMenuItem* item);
    void startOnSelectableItem();
    void finish();

    Boolean isBar() const { return view.size.y == 1; }

    TMenuView& view;
    TEvent event{};
    // A menu bar whose menus open as the highlight reaches them (after a click or Down).
    Boolean autoSelect = False;
    Boolean mouseActive = False;
    ushort result = 0;
};

ushort TMenuView::execute()
{
    MenuLoop loop(*this);
    return loop.run();
}

ushort TMenuView::MenuLoop::run()
{
    if (view.menu == nullptr)
        return 0;
    startOnSelectableItem();
    // The highlight shows as soon as the menu opens, before the first event.
    TMenuItem* itemShown = view.current;
    view.drawView();
    MenuAction action;
    do {
        view.getEvent(event);
        action = actionFor();
        if (itemShown != view.current) {
            itemShown = view.current;
            view.drawView();
        }
        enterCurrent(action);
        if (result != 0 && commandEnabled(result)) {
            action = doReturn;
            view.clearEvent(event);
        } else {
            result = 0;
        }
    } while (action != doReturn);
    finish();
    return result;
}

void TMenuView::MenuLoop::startOnSelectableItem()
{
    view.current = view.menu->deflt;
    if (view.current != nullptr && view.current->name == nullptr)
        view.trackKey(True);
}

MenuAction TMenuView::MenuLoop::actionFor()
{
    switch (event.what) {
    case evMouseDown: return onMouseDown();
    case evMouseUp: return onMouseUp();
    case evMouseMove: return onMouseMove();
    case evKeyDown:
        // A pasted key is text: it never moves the highlight or chooses an item.
        if ((event.keyDown.controlKeyState & kbPaste) != 0)
            return doNothing;
        return onKeyDown();
    case evCommand: return onCommand();
    default: return doNothing;
    }
}

// A press outside the menu (and outside the bar item that opened it) closes it.
MenuAction TMenuView::MenuLoop::onMouseDown()
{
    if (!view.mouseInView(event.mouse.where) && !view.mouseInOwner(event))
        return doReturn;
    view.trackMouse(event, mouseActive);
    if (isBar())
        autoSelect = True;
    return doNothing;
}

// The release chooses the item under the mouse. Released on the bar item that opened this
// menu, the menu stays open on its default item.
MenuAction TMenuView::MenuLoop::onMouseUp()
{
    view.trackMouse(event, mouseActive);
    if (view.mouseInOwner(event)) {
        view.current = view.menu->deflt;
        return doNothing;
    }
    if (view.current != nullptr && view.current->name != nullptr)
        return doSelect;
    if (mouseActive || view.mouseInView(event.mouse.where))
        return doReturn;
    view.current = view.menu->deflt != nullptr ? view.menu->deflt : view.menu->items;
    return doNothing;
}

// Dragging moves the highlight; dragging onto a menu this one was opened from returns there.
MenuAction TMenuView::MenuLoop::onMouseMove()
{
    if (event.mouse.buttons == 0)
        return doNothing;
    view.trackMouse(event, mouseActive);
    if (!view.mouseInView(event.mouse.where) && !view.mouseInOwner(event) &&
        view.mouseInMenus(event))
        return doReturn;
    return doNothing;
}

MenuAction TMenuView::MenuLoop::onKeyDown()
{
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    switch (key) {
    case kbUp:
    case kbDown:
        if (!isBar())
            view.trackKey(Boolean(key == kbDown));
        else if (key == kbDown)
            autoSelect = True;
        return doNothing;
    case kbLeft:
    case kbRight:
        // In a box opened from the bar, the bar moves on to its neighbour.
        if (view.parentMenu != nullptr)
            return doReturn;
        view.trackKey(Boolean(key == kbRight));
        return doNothing;
    case kbHome:
    case kbEnd:
        if (!isBar() && view.menu->items != nullptr) {
            view.current = view.menu->items;
            if (key == kbEnd || view.current->name == nullptr)
                view.trackKey(Boolean(key == kbHome));
        }
        return doNothing;
    case kbEnter:
        if (isBar())
            autoSelect = True;
        return doSelect;
    case kbEsc:
        // Esc in a box below the bar closes the bar too: the key goes back to it.
        if (view.parentMenu == nullptr || view.parentMenu->size.y != 1)
            view.clearEvent(event);
        return doReturn;
    default: return onCharacter();
    }
}

// A highlighted letter chooses in this menu; an Alt-letter belongs to the bar at the top; a
// hot key of any item in the tree chooses that item.
MenuAction TMenuView::MenuLoop::onCharacter()
{
    TMenuView* target = &view;
    char ch = getAltChar(event.keyDown.keyCode);
    if (ch != 0)
        target = view.topMenu();
    else
        ch = char(event.keyDown.charScan.charCode);
    TMenuItem* item = target->findItem(ch);
    if (item == nullptr) {
        TMenuItem* hot = view.topMenu()->hotKey(event.keyDown.keyCode);
        if (hot != nullptr && commandEnabled(hot->command)) {
            result = hot->command;
            return doReturn;
        }
        return doNothing;
    }
    if (target == &view) {
        if (isBar())
            autoSelect = True;
        view.current = item;
        return doSelect;
    }
    if (view.parentMenu != target || view.parentMenu->current != item)
        return doReturn;
    return doNothing;
}

// Any command closes the menu and is passed on; cmMenu (F10) only closes the boxes below the
// bar, which stays active.
MenuAction TMenuView::MenuLoop::onCommand()
{
    if (event.message.command != cmMenu)
        return doReturn;
    autoSelect = False;
    return view.parentMenu != nullptr ? doReturn : doNothing;
}

void TMenuView::MenuLoop::enterCurrent(MenuAction action)
{
    if (action != doSelect && !(action == doNothing && autoSelect))
        return;
    TMenuItem* item = view.current;
    if (item == nullptr || item->name == nullptr || item->disabled)
        return;
    if (item->command == 0)
        openSubMenu(item);
    else if (action == doSelect)
        result = item->command;
}

// The box opens below the item (next to it, in a box), and the mouse event that opened it
// goes on to the box, so that a drag continues there.
void TMenuView::MenuLoop::openSubMenu(TMenuItem* item)
{
    if (item->subMenu == nullptr || item->subMenu->items == nullptr)
        return;
    if ((event.what & (evMouseDown | evMouseMove)) != 0)
        view.putEvent(event);
    TRect r = view.getItemRect(item);
    r.a.x += view.origin.x;
    r.a.y = r.b.y + view.origin.y;
    r.b = view.owner->size;
    if (isBar())
        r.a.x--;
    // The box goes even when its loop is left by an exception (a test script that ran out).
    struct BoxHolder {
        TMenuView* box;
        ~BoxHolder() { TObject::destroy(box); }
    } holder{view.topMenu()->newSubView(r, item->subMenu, &view)};
    result = view.owner->execView(holder.box);
}

// The event that ended the loop goes back to the menu this one was opened from; a command
// goes back in any case, so that it reaches the program once every menu is closed.
void TMenuView::MenuLoop::finish()
{
    if (event.what != evNothing && (view.parentMenu != nullptr || event.what == evCommand))
        view.putEvent(event);
    if (view.current != nullptr) {
        if (view.current->name != nullptr)
            view.menu->deflt = view.current;
        view.current = nullptr;
        view.drawView();
    }
}
