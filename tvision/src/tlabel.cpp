#include <tvision/tlabel.h>

#include <cctype>

#include <tvision/tgroup.h>
#include <tvision/util.h>

#include "hotkeychar.h"

// Palette: 1 normal text, 2 text while the link has the focus, 3 normal hotkey, 4 hotkey while
// the link has the focus.
static const char cpLabel[] = "\x07\x08\x09\x09";

TLabel::TLabel(const TRect& bounds, TStringView aText, TView* aLink) noexcept
    : TStaticText(bounds, aText), link(aLink), light(False)
{
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

void TLabel::shutDown()
{
    link = nullptr;
    TStaticText::shutDown();
}

void TLabel::draw()
{
    TAttrPair color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', TColorAttr(color), ushort(size.x));
    if (text != nullptr)
        b.moveCStr(1, text, color);
    writeLine(0, 0, short(size.x), 1, b);
}

TPalette& TLabel::getPalette() const
{
    static TPalette palette(cpLabel, sizeof(cpLabel) - 1);
    return palette;
}

// A click or the hotkey (Alt with the letter, or the plain letter after the focused view had
// its turn) focuses the linked view. Without a link the label still takes them, so that they
// reach nothing else.
void TLabel::handleEvent(TEvent& event)
{
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink();
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        char c = hotKeyChar(text);
        if (c == 0)
            return;
        Boolean altKey = getAltCode(c) == event.keyDown.keyCode;
        Boolean plainKey =
            owner != nullptr && owner->phase == phPostProcess &&
            std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c);
        if (altKey || plainKey) {
            focusLink();
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                             event.message.command == cmReleasedFocus)) {
        if (link != nullptr) {
            light = (link->state & sfFocused) != 0;
            drawView();
        }
    }
}

void TLabel::focusLink()
{
    if (link != nullptr && (link->options & ofSelectable) != 0 && (link->state & sfDisabled) == 0)
        link->select();
}
