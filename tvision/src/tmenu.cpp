#include <tvision/tmenu.h>
#include <tvision/tview.h>
#include <tvision/util.h>

TMenuItem::TMenuItem(TStringView aName, ushort aCommand, TKey aKey, ushort aHelpCtx, TStringView p,
                     TMenuItem* aNext) noexcept
    : next(aNext), name(newStr(aName)), command(aCommand),
      disabled(!TView::commandEnabled(aCommand)), keyCode(aKey), helpCtx(aHelpCtx)
{
    param = newStr(p);
}

TMenuItem::TMenuItem(TStringView aName, TKey aKey, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext) noexcept
    : next(aNext), name(newStr(aName)), command(0), disabled(False), keyCode(aKey),
      helpCtx(aHelpCtx)
{
    subMenu = aSubMenu;
}

// An item owns its texts and, as a submenu, the menu below it; the items after it belong to the
// menu that lists them.
TMenuItem::~TMenuItem()
{
    delete[] name;
    if (command == 0)
        delete subMenu;
    else
        delete[] param;
}

void TMenuItem::append(TMenuItem* aNext) noexcept
{
    TMenuItem* last = this;
    while (last->next != nullptr)
        last = last->next;
    last->next = aNext;
}

TSubMenu::TSubMenu(TStringView nm, TKey key, ushort aHelpCtx) noexcept
    : TMenuItem(nm, key, static_cast<TMenu*>(nullptr), aHelpCtx)
{
}

TMenu::~TMenu()
{
    while (items != nullptr) {
        TMenuItem* item = items;
        items = items->next;
        delete item;
    }
}

// The item goes to the end of the last submenu of the chain, so that a whole menu tree reads
// as one expression: submenu + its items + the next submenu + its items ...
TSubMenu& operator+(TSubMenu& s, TMenuItem& i) noexcept
{
    TMenuItem* last = &s;
    while (last->next != nullptr)
        last = last->next;
    if (last->command != 0)
        last->next = &i; // the chain ends in a plain item, not a submenu: continue the list
    else if (last->subMenu == nullptr)
        last->subMenu = new TMenu(i);
    else if (last->subMenu->items == nullptr)
        last->subMenu->items = last->subMenu->deflt = &i;
    else
        last->subMenu->items->append(&i);
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) noexcept
{
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) noexcept
{
    i1.append(&i2);
    return i1;
}
