#include <tvision/tstatusline.h>
#include <tvision/util.h>

namespace {

// Normal text, disabled text, shortcut letters, selected text, selected disabled, selected
// shortcut letters.
const char cpStatusLine[] = "\x02\x03\x04\x05\x06\x07";

void deleteItems(TStatusItem* item)
{
    while (item != nullptr) {
        TStatusItem* next = item->next;
        delete item;
        item = next;
    }
}

// An item without text is not drawn and takes no room on the line.
Boolean isShown(const TStatusItem* item)
{
    return item->text != nullptr;
}

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) noexcept
    : TView(bounds), items(nullptr), defs(&aDefs)
{
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

// The line owns its definitions and their items.
TStatusLine::~TStatusLine()
{
    while (defs != nullptr) {
        TStatusDef* def = defs;
        defs = defs->next;
        deleteItems(def->items);
        delete def;
    }
}

void TStatusLine::draw()
{
    drawSelect(nullptr);
}

// Each drawn item is its text with one blank on either side, one after the other from the left;
// an item that would not fit whole is left out. A hint follows after a divider, when there is one.
void TStatusLine::drawSelect(TStatusItem* selected)
{
    TAttrPair cNormal = getColor(0x0301);
    TAttrPair cSelect = getColor(0x0604);
    TAttrPair cNormDisabled = getColor(0x0202);
    TAttrPair cSelDisabled = getColor(0x0505);
    TDrawBuffer b;
    b.moveChar(0, ' ', TColorAttr(cNormal), size.x);
    int x = 0;
    for (TStatusItem* item = items; item != nullptr; item = item->next) {
        if (!isShown(item))
            continue;
        int l = cstrlen(item->text);
        if (x + l < size.x) {
            TAttrPair color;
            if (commandEnabled(item->command))
                color = item == selected ? cSelect : cNormal;
            else
                color = item == selected ? cSelDisabled : cNormDisabled;
            b.moveChar(ushort(x), ' ', TColorAttr(color), 1);
            b.moveCStr(ushort(x + 1), item->text, color);
            b.moveChar(ushort(x + l + 1), ' ', TColorAttr(color), 1);
        }
        x += l + 2;
    }
    if (x < size.x - 2) {
        const char* hintText = hint(helpCtx);
        if (hintText != nullptr && *hintText != '\0') {
            b.moveStr(ushort(x), "\263 ", TColorAttr(cNormal));
            x += 2;
            b.moveStr(ushort(x), hintText, TColorAttr(cNormal), ushort(size.x - x));
        }
    }
    writeLine(0, 0, short(size.x), 1, b);
}

void TStatusLine::findItems() noexcept
{
    TStatusDef* def = defs;
    while (def != nullptr && (helpCtx < def->min || helpCtx > def->max))
        def = def->next;
    items = def != nullptr ? def->items : nullptr;
}

TPalette& TStatusLine::getPalette() const
{
    static TPalette palette(cpStatusLine, sizeof(cpStatusLine) - 1);
    return palette;
}

TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) noexcept
{
    if (mouse.y != 0)
        return nullptr;
    int x = 0;
    for (TStatusItem* item = items; item != nullptr; item = item->next) {
        if (!isShown(item))
            continue;
        int end = x + cstrlen(item->text) + 2;
        if (mouse.x >= x && mouse.x < end)
            return item;
        x = end;
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: trackClick(event); break;
    case evKeyDown:
        // A pasted key is text, never a command.
        if ((event.keyDown.controlKeyState & kbPaste) != 0)
            break;
        // The first item whose key code is exactly the event's, items without text included.
        for (TStatusItem* item = items; item != nullptr; item = item->next) {
            if (event.keyDown.keyCode == item->keyCode && commandEnabled(item->command)) {
                event.what = evCommand;
                event.message.command = item->command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged)
            drawView();
        break;
    }
}

// The item under the mouse shows pressed while the button is down; releasing the button on an
// item issues its command.
void TStatusLine::trackClick(TEvent& event)
{
    TStatusItem* pressed = nullptr;
    do {
        TStatusItem* under = itemMouseIsIn(makeLocal(event.mouse.where));
        if (under != pressed)
            drawSelect(pressed = under);
    } while (mouseEvent(event, evMouseMove));
    TStatusItem* released = itemMouseIsIn(makeLocal(event.mouse.where));
    if (released != nullptr && commandEnabled(released->command)) {
        TEvent command;
        command.what = evCommand;
        command.message.command = released->command;
        command.message.infoPtr = nullptr;
        putEvent(command);
    }
    clearEvent(event);
    drawView();
}

const char* TStatusLine::hint(ushort)
{
    return "";
}

void TStatusLine::update()
{
    TView* top = TopView();
    ushort h = top != nullptr ? top->getHelpCtx() : hcNoContext;
    if (helpCtx != h) {
        helpCtx = h;
        findItems();
        drawView();
    }
}
