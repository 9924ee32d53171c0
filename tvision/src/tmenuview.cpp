#include <tvision/tmenubox.h>
#include <tvision/tmenuview.h>
#include <tvision/tgroup.h>
#include <tvision/tkeys.h>
#include <tvision/util.h>

#include <cctype>
#include <cstring>

namespace {

// Normal text, disabled text, shortcut letter, selected text, selected disabled, selected shortcut.
const char cpMenuView[] = "\x02\x03\x04\x05\x06\x07";

// A separator has no text: it is never highlighted, chosen or matched.
Boolean isSeparator(const TMenuItem* item)
{
    return item->name == 0;
}

Boolean isSubMenu(const TMenuItem* item)
{
    return item->command == 0;
}

// The letter between the tildes of a name, upper case; 0 when the name has none.
char highlightedLetter(const char* name)
{
    const char* tilde = std::strchr(name, '~');
    if (tilde == 0 || tilde[1] == '\0')
        return 0;
    return char(std::toupper(uchar(tilde[1])));
}

TMenuItem* findHotKey(TMenuItem* item, TKey keyCode)
{
    for (; item != 0; item = item->next) {
        if (isSeparator(item))
            continue;
        if (isSubMenu(item)) {
            if (item->subMenu != 0) {
                if (TMenuItem* found = findHotKey(item->subMenu->items, keyCode))
                    return found;
            }
        } else if (!item->disabled && item->keyCode != kbNoKey && item->keyCode == keyCode) {
            return item;
        }
    }
    return 0;
}

// The neighbours of an item in its menu, around the ends.
TMenuItem* itemAfter(TMenu* menu, TMenuItem* item)
{
    return item->next != 0 ? item->next : menu->items;
}

TMenuItem* itemBefore(TMenu* menu, TMenuItem* item)
{
    TMenuItem* before = menu->items;
    if (before == item) {
        while (before->next != 0)
            before = before->next;
        return before;
    }
    while (before->next != item)
        before = before->next;
    return before;
}

// Brings the disabled flags in line with the enabled commands; True when any changed.
Boolean updateMenu(TMenu* menu)
{
    Boolean changed = False;
    if (menu == 0)
        return changed;
    for (TMenuItem* item = menu->items; item != 0; item = item->next) {
        if (isSeparator(item))
            continue;
        if (isSubMenu(item)) {
            if (updateMenu(item->subMenu))
                changed = True;
        } else {
            Boolean enabled = TView::commandEnabled(item->command);
            if (item->disabled == enabled) {
                item->disabled = !enabled;
                changed = True;
            }
        }
    }
    return changed;
}

} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent) noexcept
    : TView(bounds), parentMenu(aParent), menu(aMenu), current(0)
{
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(const TRect& bounds) noexcept
    : TView(bounds), parentMenu(0), menu(0), current(0)
{
    eventMask |= evBroadcast;
}

TMenuItem* TMenuView::findItem(char ch)
{
    if (ch == 0 || menu == 0)
        return 0;
    char wanted = char(std::toupper(uchar(ch)));
    for (TMenuItem* item = menu->items; item != 0; item = item->next) {
        if (!isSeparator(item) && !item->disabled && highlightedLetter(item->name) == wanted)
            return item;
    }
    return 0;
}

TMenuItem* TMenuView::hotKey(TKey keyCode)
{
    return menu != 0 ? findHotKey(menu->items, keyCode) : 0;
}

TRect TMenuView::getItemRect(TMenuItem*)
{
    return TRect(0, 0, 0, 0);
}

ushort TMenuView::getHelpCtx()
{
    for (TMenuView* view = this; view != 0; view = view->parentMenu) {
        TMenuItem* item = view->current;
        if (item != 0 && !isSeparator(item) && item->helpCtx != hcNoContext)
            return item->helpCtx;
    }
    return helpCtx;
}

TPalette& TMenuView::getPalette() const
{
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

void TMenuView::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (menu == 0)
        return;
    switch (event.what) {
    case evMouseDown:
        executeFrom(event);
        break;
    case evKeyDown:
        if (findItem(getAltChar(event.keyDown.keyCode)) != 0) {
            executeFrom(event);
        } else if (TMenuItem* item = hotKey(event.keyDown.keyCode)) {
            if (commandEnabled(item->command)) {
                putCommand(item->command);
                clearEvent(event);
            }
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu)
            executeFrom(event);
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged && updateMenu(menu))
            drawView();
        break;
    }
}

// The event that opens the menu is handed to its loop again, so that the click, the Alt-letter
// or cmMenu acts there: on the item under the mouse, the item of the letter, or the bar itself.
void TMenuView::executeFrom(TEvent& event)
{
    putEvent(event);
    ushort command = owner->execView(this);
    if (command != 0 && commandEnabled(command))
        putCommand(command);
    clearEvent(event);
}

void TMenuView::putCommand(ushort command)
{
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = 0;
    putEvent(event);
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
{
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

TMenuView* TMenuView::topMenu() noexcept
{
    TMenuView* top = this;
    while (top->parentMenu != 0)
        top = top->parentMenu;
    return top;
}

void TMenuView::trackMouse(TEvent& e, Boolean& mouseActive)
{
    TPoint mouse = makeLocal(e.mouse.where);
    for (current = menu->items; current != 0; current = current->next) {
        if (getItemRect(current).contains(mouse)) {
            mouseActive = True;
            return;
        }
    }
}

void TMenuView::trackKey(Boolean findNext) noexcept
{
    if (current == 0)
        return;
    // Every item is passed at most once, so a menu of separators only cannot hold the loop.
    TMenuItem* start = current;
    do {
        current = findNext ? itemAfter(menu, current) : itemBefore(menu, current);
    } while (isSeparator(current) && current != start);
}

Boolean TMenuView::mouseInOwner(TEvent& e)
{
    if (parentMenu == 0 || parentMenu->size.y != 1)
        return False;
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

Boolean TMenuView::mouseInMenus(TEvent& e)
{
    for (TMenuView* view = parentMenu; view != 0; view = view->parentMenu) {
        if (view->mouseInView(e.mouse.where))
            return True;
    }
    return False;
}
