#include <tvision/tlistbox.h>

#include <cstring>

#include <tvision/tcollection.h>

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar) noexcept
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar), items(nullptr)
{
    setRange(0);
}

// The collection is the caller's: a list box hands it out through getData and leaves it alone
// when it is destroyed; only newList gives up the one it held.
TListBox::~TListBox() {}

ushort TListBox::dataSize()
{
    return sizeof(TListBoxRec);
}

void TListBox::getData(void* rec)
{
    TListBoxRec* p = static_cast<TListBoxRec*>(rec);
    p->items = items;
    p->selection = ushort(focused);
}

// At most maxLen - 1 bytes of the item's string; an empty text without a collection or for an
// item the collection does not hold.
void TListBox::getText(char* dest, short item, short maxLen)
{
    if (maxLen <= 0)
        return;
    *dest = '\0';
    if (items == nullptr || item < 0 || item >= items->getCount())
        return;
    const char* s = static_cast<const char*>(items->at(item));
    if (s == nullptr)
        return;
    size_t n = strnlen(s, size_t(maxLen - 1));
    std::memcpy(dest, s, n);
    dest[n] = '\0';
}

void TListBox::newList(TCollection* aList)
{
    destroy(items);
    items = aList;
    setRange(aList != nullptr ? short(aList->getCount()) : short(0));
    if (range > 0)
        focusItem(0);
    drawView();
}

void TListBox::setData(void* rec)
{
    TListBoxRec* p = static_cast<TListBoxRec*>(rec);
    newList(p->items);
    focusItem(short(p->selection));
    drawView();
}

TCollection* TListBox::list()
{
    return items;
}
