#include <tvision/tmenubar.h>
#include <tvision/util.h>

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) noexcept : TMenuView(bounds, aMenu)
{
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// The submenus must come from new, since the menu made here deletes its items when the bar goes.
TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) noexcept
    : TMenuView(bounds, new TMenu(aMenu))
{
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

// The bar owns its menu tree.
TMenuBar::~TMenuBar()
{
    delete menu;
}

// Each item as its text with one blank on either side, from column 1; items that would not
// fit whole are left out.
void TMenuBar::draw()
{
    TAttrPair cNormal = getColor(0x0301);
    TAttrPair cSelect = getColor(0x0604);
    TAttrPair cNormDisabled = getColor(0x0202);
    TAttrPair cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', TColorAttr(cNormal), size.x);
    if (menu != nullptr) {
        int x = 1;
        for (TMenuItem* item = menu->items; item != nullptr; item = item->next) {
            if (item->name == nullptr)
                continue;
            int l = cstrlen(item->name);
            if (x + l < size.x) {
                TAttrPair color;
                if (item->disabled)
                    color = item == current ? cSelDisabled : cNormDisabled;
                else
                    color = item == current ? cSelect : cNormal;
                b.moveChar(ushort(x), ' ', TColorAttr(color), 1);
                b.moveCStr(ushort(x + 1), item->name, color);
                // The cursor on the highlighted item's name, where a screen reader reads it.
                if (item == current)
                    setCursor(x + 1, 0);
                b.moveChar(ushort(x + l + 1), ' ', TColorAttr(color), 1);
            }
            x += l + 2;
        }
    }
    writeBuf(0, 0, short(size.x), 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem* item)
{
    TRect r(1, 0, 1, 1);
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr; p = p->next) {
        r.a.x = r.b.x;
        // A first item of 4 cells spans columns 1 to 6 and the next starts at 7; a nameless item
        // gets no width.
        if (p->name != nullptr)
            r.b.x += cstrlen(p->name) + 2;
        if (p == item)
            return r;
    }
    return TRect(0, 0, 0, 0);
}
