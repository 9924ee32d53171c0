#include <tvision/tmenubox.h>
#include <tvision/util.h>

#include <algorithm>

// The frame: five groups of four characters (left blank and corner, line, corner and right
// blank), for the top, the bottom, an item row and a separator row.
const char* TMenuBox::frameChars = " \332\304\277  \300\304\331  \263 \263  \303\304\264 ";

namespace {

const int frameTop = 0, frameBottom = 5, frameItem = 10, frameSeparator = 15;
const uchar subMenuArrow = 16;

// Wide enough for every item's text, its key text or submenu arrow, and the frame; as high as
// its items and the frame. The box stays inside bounds, moving left or up where it must.
TRect boxRect(const TRect& bounds, TMenu* aMenu)
{
    int w = 10, h = 2;
    if (aMenu != nullptr) {
        for (TMenuItem* item = aMenu->items; item != nullptr; item = item->next) {
            if (item->name != nullptr) {
                int l = cstrlen(item->name) + 6;
                if (item->command == 0)
                    l += 3;
                else if (item->param != nullptr)
                    l += cstrlen(item->param) + 2;
                w = std::max(w, l);
            }
            h++;
        }
    }
    TRect r = bounds;
    if (r.a.x + w < r.b.x)
        r.b.x = r.a.x + w;
    else
        r.a.x = r.b.x - w;
    if (r.a.y + h < r.b.y)
        r.b.y = r.a.y + h;
    else
        r.a.y = r.b.y - h;
    return r;
}

} // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) noexcept
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu)
{
    state |= sfShadow;
    options |= ofPreProcess;
}

namespace {

void frameLine(TDrawBuffer& b, int width, int n, TColorAttr frame, TColorAttr inside)
{
    b.moveBuf(0, &TMenuBox::frameChars[n], frame, 2);
    b.moveChar(2, TMenuBox::frameChars[n + 2], inside, ushort(width - 4));
    b.moveBuf(ushort(width - 2), &TMenuBox::frameChars[n + 3], frame, 2);
}

} // namespace

// A separator is a line across the box, joined to the frame at both ends; an item shows its
// text from column 3 and its key text right-aligned, or an arrow for a submenu.
void TMenuBox::draw()
{
    TAttrPair cNormal = getColor(0x0301);
    TAttrPair cSelect = getColor(0x0604);
    TAttrPair cNormDisabled = getColor(0x0202);
    TAttrPair cSelDisabled = getColor(0x0505);
    TColorAttr frame = TColorAttr(cNormal);
    TDrawBuffer b;
    short y = 0;
    frameLine(b, size.x, frameTop, frame, frame);
    writeBuf(0, y++, short(size.x), 1, b);
    if (menu != nullptr) {
        for (TMenuItem* item = menu->items; item != nullptr; item = item->next) {
            if (item->name == nullptr) {
                frameLine(b, size.x, frameSeparator, frame, frame);
            } else {
                TAttrPair color;
                if (item->disabled)
                    color = item == current ? cSelDisabled : cNormDisabled;
                else
                    color = item == current ? cSelect : cNormal;
                frameLine(b, size.x, frameItem, frame, TColorAttr(color));
                b.moveCStr(3, item->name, color);
                // The cursor on the highlighted item's name, where a screen reader reads it.
                if (item == current)
                    setCursor(3, y);
                if (item->command == 0)
                    b.putChar(ushort(size.x - 4), subMenuArrow);
                else if (item->param != nullptr)
                    b.moveStr(ushort(size.x - 3 - cstrlen(item->param)), item->param,
                              TColorAttr(color));
            }
            writeBuf(0, y++, short(size.x), 1, b);
        }
    }
    frameLine(b, size.x, frameBottom, frame, frame);
    writeBuf(0, y, short(size.x), 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem* item)
{
    int y = 1;
    for (TMenuItem* p = menu != nullptr ? menu->items : nullptr; p != nullptr && p != item;
         p = p->next)
        y++;
    return TRect(2, y, size.x - 2, y + 1);
}
