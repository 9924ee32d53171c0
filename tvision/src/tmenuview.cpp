/*
 * Finds, highlights and reports the items of a menu. While the menu is closed, handleEvent watches
 * for a click, an Alt-letter, cmMenu or a hot key: the first three go through executeFrom into the
 * modal loop, while a hot key posts its command at once. The loop moves current with trackMouse
 * and trackKey, and boxes opened from it link back through parentMenu, which topMenu, getHelpCtx
 * and the mouse tests climb. The disabled flags in the items mirror the enabled command set and
 * are renewed on cmCommandSetChanged.
 */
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
    return item->name == nullptr;
}

Boolean isSubMenu(const TMenuItem* item)
{
    return item->command == 0;
}

// The letter between the tildes of a name, upper case; 0 when the name has none.
char highlightedLetter(const char* name)
{
    const char* tilde = std::strchr(name, '~');
    if (tilde == nullptr || tilde[1] == '\0')
        return 0;
    return char(std::toupper(uchar(tilde[1])));
}

// Searches depth first in item order, and the first match wins. The kbNoKey test keeps items
// without a key from matching an event that carries that same code.
TMenuItem* findHotKey(TMenuItem* item, TKey keyCode)
{
    for (; item != nullptr; item = item->next) {
        if (isSeparator(item))
            continue;
        if (isSubMenu(item)) {
            if (item->subMenu != nullptr) {
                if (TMenuItem* found = findHotKey(item->subMenu->items, keyCode))
                    return found;
            }
        } else if (!item->disabled && item->keyCode != kbNoKey && item->keyCode == keyCode) {
            return item;
        }
    }
    return nullptr;
}

// The neighbours of an item in its menu, around the ends.
TMenuItem* itemAfter(TMenu* menu, TMenuItem* item)
{
    return item->next != nullptr ? item->next : menu->items;
}

// The list is linked forwards only, so the walk starts at the first item. The item must be in this
// menu, or the walk runs off the end. In a menu A, B, C the item before A is C.
TMenuItem* itemBefore(TMenu* menu, TMenuItem* item)
{
    TMenuItem* before = menu->items;
    if (before == item) {
        while (before->next != nullptr)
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
    if (menu == nullptr)
        return changed;
    for (TMenuItem* item = menu->items; item != nullptr; item = item->next) {
        if (isSeparator(item))
            continue;
        if (isSubMenu(item)) {
            if (updateMenu(item->subMenu))
                changed = True;
        } else {
            Boolean enabled = TView::commandEnabled(item->command);
            // Equal values mean the flag is out of date: a disabled item whose command is now
            // enabled has True on both sides.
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
    : TView(bounds), parentMenu(aParent), menu(aMenu), current(nullptr)
{
    // cmCommandSetChanged comes as a broadcast, which this view must accept to keep its disabled
    // flags current.
    eventMask |= evBroadcast;
}

TMenuView::TMenuView(const TRect& bounds) noexcept
    : TView(bounds), parentMenu(nullptr), menu(nullptr), current(nullptr)
{
    eventMask |= evBroadcast;
}

TMenuItem* TMenuView::findItem(char ch)
{
    // highlightedLetter gives 0 for a name without a letter, so a 0 from a key that is no
    // Alt-letter would otherwise match such an item.
    if (ch == 0 || menu == nullptr)
        return nullptr;
    char wanted = char(std::toupper(uchar(ch)));
    for (TMenuItem* item = menu->items; item != nullptr; item = item->next) {
        if (!isSeparator(item) && !item->disabled && highlightedLetter(item->name) == wanted)
            return item;
    }
    return nullptr;
}

TMenuItem* TMenuView::hotKey(TKey keyCode)
{
    return menu != nullptr ? findHotKey(menu->items, keyCode) : nullptr;
}

TRect TMenuView::getItemRect(TMenuItem*)
{
    return TRect(0, 0, 0, 0);
}

// The innermost menu is asked first, then its parents, so a highlighted item without a context of
// its own takes that of the item that opened its box.
ushort TMenuView::getHelpCtx()
{
    for (TMenuView* view = this; view != nullptr; view = view->parentMenu) {
        TMenuItem* item = view->current;
        if (item != nullptr && !isSeparator(item) && item->helpCtx != hcNoContext)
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
    if (menu == nullptr)
        return;
    switch (event.what) {
    case evMouseDown: executeFrom(event); break;
    case evKeyDown:
        if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
            executeFrom(event);
        } else if (TMenuItem* item = hotKey(event.keyDown.keyCode)) {
            // The disabled flag that hotKey tests can lag behind until the next broadcast, so the
            // command set itself is asked too.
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
    event.message.infoPtr = nullptr;
    putEvent(event);
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
{
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

TMenuView* TMenuView::topMenu() noexcept
{
    TMenuView* top = this;
    while (top->parentMenu != nullptr)
        top = top->parentMenu;
    return top;
}

// current is itself the loop variable, so it ends as null when the mouse is on no item, which
// takes the highlight away. mouseActive is set here but not cleared: it tells the loop that the
// mouse has been on an item.
void TMenuView::trackMouse(TEvent& e, Boolean& mouseActive)
{
    TPoint mouse = makeLocal(e.mouse.where);
    for (current = menu->items; current != nullptr; current = current->next) {
        if (getItemRect(current).contains(mouse)) {
            mouseActive = True;
            return;
        }
    }
}

// In a menu Open, separator, Save, a step forward from Open passes the separator and stops at
// Save.
void TMenuView::trackKey(Boolean findNext) noexcept
{
    if (current == nullptr)
        return;
    // Every item is passed at most once, so a menu of separators only cannot hold the loop.
    TMenuItem* start = current;
    do {
        current = findNext ? itemAfter(menu, current) : itemBefore(menu, current);
    } while (isSeparator(current) && current != start);
}

// Applies only to a box opened from a bar, which is one row high; the bar's current item is then
// the one that opened the box.
Boolean TMenuView::mouseInOwner(TEvent& e)
{
    if (parentMenu == nullptr || parentMenu->size.y != 1)
        return False;
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    return parentMenu->getItemRect(parentMenu->current).contains(mouse);
}

Boolean TMenuView::mouseInMenus(TEvent& e)
{
    for (TMenuView* view = parentMenu; view != nullptr; view = view->parentMenu) {
        if (view->mouseInView(e.mouse.where))
            return True;
    }
    return False;
}
