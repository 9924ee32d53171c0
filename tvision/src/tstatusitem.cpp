#include <tvision/tstatusline.h>
#include <tvision/util.h>

TStatusItem::TStatusItem(TStringView aText, TKey aKey, ushort cmd, TStatusItem* aNext) noexcept
    : next(aNext), text(newStr(aText)), keyCode(aKey), command(cmd)
{
}

TStatusItem::~TStatusItem()
{
    delete[] text;
}

TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext) noexcept
    : next(aNext), min(aMin), max(aMax), items(someItems)
{
}

// The item goes to the end of the last definition of the chain, so that a status line reads as
// one expression: definition + its items + the next definition + its items ...
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2) noexcept
{
    TStatusDef* def = &s1;
    while (def->next != nullptr)
        def = def->next;
    if (def->items == nullptr) {
        def->items = &s2;
    } else {
        TStatusItem* last = def->items;
        while (last->next != nullptr)
            last = last->next;
        last->next = &s2;
    }
    return s1;
}

TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2) noexcept
{
    TStatusDef* def = &s1;
    while (def->next != nullptr)
        def = def->next;
    def->next = &s2;
    return s1;
}
