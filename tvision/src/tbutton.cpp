#include <tvision/tbutton.h>

#include <cctype>

#include <tvision/tgroup.h>
#include <tvision/util.h>

#include "hotkeychar.h"

// Palette: 1 normal text, 2 default text, 3 focused text, 4 disabled text, 5 normal hotkey,
// 6 default hotkey, 7 focused hotkey, 8 shadow.
static const char cpButton[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";

// The shadow's top right half block, its full block down the right side, its upper half blocks
// along the bottom.
const char* TButton::shadows = "\xDC\xDB\xDF";
const char* TButton::markers = "[]";

TButton::TButton(const TRect& bounds, TStringView aTitle, ushort aCommand, ushort aFlags) noexcept
    : TView(bounds), title(newStr(aTitle)), command(aCommand), flags(uchar(aFlags)),
      amDefault((aFlags & bfDefault) != 0)
{
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!commandEnabled(aCommand))
        state |= sfDisabled;
}

TButton::~TButton()
{
    delete[] title;
}

void TButton::draw()
{
    drawState(False);
}

// The title on the face's middle row: centred, or from the face's first cell with bfLeftJust.
void TButton::drawTitle(TDrawBuffer& b, int s, int i, TAttrPair cButton)
{
    int l;
    if ((flags & bfLeftJust) != 0)
        l = 1;
    else {
        l = (s - cstrlen(title) - 1) / 2;
        if (l < 1)
            l = 1;
    }
    b.moveCStr(ushort(i + l), title, cButton);
    // The cursor on the title's first cell, where a screen reader following it reads the button.
    setCursor(i + l, size.y / 2 - 1);
}

// The face with its shadow to the right and below; pressed down, the face moves one cell right
// and the shadow gives way to blanks.
void TButton::drawState(Boolean down)
{
    TAttrPair cButton;
    if ((state & sfDisabled) != 0)
        cButton = getColor(0x0404);
    else {
        cButton = getColor(0x0501);
        if ((state & sfActive) != 0) {
            if ((state & sfSelected) != 0)
                cButton = getColor(0x0703);
            else if (amDefault)
                cButton = getColor(0x0602);
        }
    }
    TColorAttr cShadow = TColorAttr(getColor(8));
    int s = size.x - 1;
    int titleRow = size.y / 2 - 1;
    char bottomChar = down ? ' ' : shadows[2];
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; y++) {
        b.moveChar(0, ' ', TColorAttr(cButton), ushort(size.x));
        b.putAttribute(0, cShadow);
        int i;
        if (down) {
            b.putAttribute(1, cShadow);
            i = 2;
        } else {
            b.putAttribute(ushort(s), cShadow);
            b.putChar(ushort(s), uchar(y == 0 ? shadows[0] : shadows[1]));
            i = 1;
        }
        if (y == titleRow && title != nullptr)
            drawTitle(b, s, i, cButton);
        writeLine(0, short(y), short(size.x), 1, b);
    }
    b.moveChar(0, ' ', cShadow, 2);
    b.moveChar(2, bottomChar, cShadow, ushort(s - 1));
    writeLine(0, short(size.y - 1), short(size.x), 1, b);
}

TPalette& TButton::getPalette() const
{
    static TPalette palette(cpButton, sizeof(cpButton) - 1);
    return palette;
}

void TButton::handleEvent(TEvent& event)
{
    // The face without its shadow takes the clicks.
    TRect clickRect = getExtent();
    clickRect.a.x++;
    clickRect.b.x--;
    clickRect.b.y--;
    if (event.what == evMouseDown && !clickRect.contains(makeLocal(event.mouse.where)))
        clearEvent(event);
    if ((flags & bfGrabFocus) != 0)
        TView::handleEvent(event);

    switch (event.what) {
    case evMouseDown: trackPress(event, clickRect); break;
    case evKeyDown:
        if (isPressKey(event)) {
            press();
            clearEvent(event);
        }
        break;
    case evBroadcast: handleBroadcast(event); break;
    }
}

// Pressed on the release when the mouse is still on the face; the face shows pressed while the
// mouse is on it.
void TButton::trackPress(TEvent& event, TRect clickRect)
{
    if ((state & sfDisabled) == 0) {
        clickRect.b.x++;
        Boolean down = False;
        do {
            Boolean inside = clickRect.contains(makeLocal(event.mouse.where));
            if (down != inside) {
                down = inside;
                drawState(down);
            }
        } while (mouseEvent(event, evMouseMove));
        if (down) {
            press();
            drawState(False);
        }
    }
    clearEvent(event);
}

// Never a pasted key. Alt with the hotkey in every phase, the plain hotkey (either case) once the focused view has
// let it pass, Space while the button has the focus.
Boolean TButton::isPressKey(const TEvent& event) const
{
    if ((state & sfDisabled) != 0 || (event.keyDown.controlKeyState & kbPaste) != 0)
        return False;
    char c = hotKeyChar(title);
    if (c != 0 && event.keyDown.keyCode == getAltCode(c))
        return True;
    if (c != 0 && owner != nullptr && owner->phase == phPostProcess &&
        std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c))
        return True;
    return (state & sfFocused) != 0 && event.keyDown.charScan.charCode == ' ';
}

void TButton::handleBroadcast(TEvent& event)
{
    switch (event.message.command) {
    case cmDefault:
        if (amDefault && (state & sfDisabled) == 0) {
            press();
            clearEvent(event);
        }
        break;
    case cmGrabDefault:
    case cmReleaseDefault:
        // Another button took the focus (and the default role) or gave it back.
        if ((flags & bfDefault) != 0) {
            amDefault = event.message.command == cmReleaseDefault;
            drawView();
        }
        break;
    case cmCommandSetChanged:
        setState(sfDisabled, !commandEnabled(command));
        drawView();
        break;
    }
}

// A button that is not the default one acts as the default while it has the focus.
void TButton::makeDefault(Boolean enable)
{
    if ((flags & bfDefault) == 0) {
        message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
        amDefault = enable;
        drawView();
    }
}

void TButton::press()
{
    message(owner, evBroadcast, cmRecordHistory, nullptr);
    if ((flags & bfBroadcast) != 0)
        message(owner, evBroadcast, command, this);
    else {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        putEvent(e);
    }
}

void TButton::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    if ((aState & (sfSelected | sfActive)) != 0)
        drawView();
    if ((aState & sfFocused) != 0)
        makeDefault(enable);
}
