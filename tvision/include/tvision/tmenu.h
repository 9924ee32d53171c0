#ifndef TVISION_TMENU_H
#define TVISION_TMENU_H

#include <tvision/tcommands.h>
#include <tvision/tstringview.h>
#include <tvision/ttypes.h>

class TMenu;

// A menu item. An item whose name is null is a separator line: it is never highlighted or
// chosen, and its key code never matches.
class TMenuItem {
public:
    TMenuItem(TStringView aName, ushort aCommand, TKey aKey, ushort aHelpCtx = hcNoContext,
              TStringView p = TStringView(), TMenuItem* aNext = nullptr) noexcept;
    TMenuItem(TStringView aName, TKey aKey, TMenu* aSubMenu, ushort aHelpCtx = hcNoContext,
              TMenuItem* aNext = nullptr) noexcept;
    ~TMenuItem();

    void append(TMenuItem* aNext) noexcept;

    TMenuItem* next;
    const char* name;
    ushort command;
    Boolean disabled;
    TKey keyCode;
    ushort helpCtx;
    union {
        const char* param; // the key text shown right-aligned, for a command item
        TMenu* subMenu;    // for a submenu item (command 0)
    };
};

inline TMenuItem& newLine()
{
    return *new TMenuItem(TStringView(), 0, 0, hcNoContext, TStringView(), nullptr);
}

class TSubMenu : public TMenuItem {
public:
    TSubMenu(TStringView nm, TKey key, ushort helpCtx = hcNoContext) noexcept;
};

class TMenu {
public:
    TMenu() noexcept : items(nullptr), deflt(nullptr) {}
    TMenu(TMenuItem& itemList) noexcept : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& TheDefault) noexcept
        : items(&itemList), deflt(&TheDefault)
    {
    }
    ~TMenu();

    TMenuItem* items;
    TMenuItem* deflt;
};

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) noexcept;
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) noexcept;
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) noexcept;

#endif
