#include <tvision/tinputline.h>

#include <algorithm>
#include <cstring>

#include <tvision/ttext.h>
#include <tvision/util.h>

#include "tviewinternal.h"

// Palette: 1 passive, 2 active (focused), 3 selected text, 4 arrows.
static const char cpInputLine[] = "\x13\x13\x14\x15";

const char TInputLine::rightArrow = '\x10';
const char TInputLine::leftArrow = '\x11';

namespace {

const uchar ctrlY = 0x19;

Boolean isShiftedMovingKey(ushort key, ushort controlKeyState)
{
    if ((controlKeyState & kbShift) == 0)
        return False;
    switch (key) {
    case kbLeft:
    case kbRight:
    case kbHome:
    case kbEnd:
    case kbCtrlLeft:
    case kbCtrlRight: return True;
    default: return False;
    }
}

Boolean isWordChar(char c)
{
    return c != ' ' && c != '\t';
}

} // namespace

// Every position (curPos, firstPos, selStart, selEnd, anchor) is a byte offset into data that
// starts a character: a UTF-8 sequence is one character, any other byte one character too.
TInputLine::TInputLine(const TRect& bounds, uint aMaxLen) noexcept
    : TView(bounds), data(new char[std::max<uint>(aMaxLen, 1)]()),
      maxLen(std::max<int>(int(aMaxLen) - 1, 0)), curPos(0), firstPos(0), selStart(0), selEnd(0),
      anchor(0)
{
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine()
{
    delete[] data;
}

int TInputLine::length() const noexcept
{
    return int(std::strlen(data));
}

int TInputLine::nextPos(int pos) const noexcept
{
    return nextPosIn(pos, length());
}

// The position after the character at pos, in a text of len bytes.
int TInputLine::nextPosIn(int pos, int len) const noexcept
{
    if (pos >= len)
        return len;
    int n = int(TText::next(TStringView(data + pos, size_t(len - pos))));
    return pos + std::max(n, 1);
}

int TInputLine::prevPos(int pos) const noexcept
{
    if (pos <= 0)
        return 0;
    int n = int(TText::prev(TStringView(data, size_t(length())), size_t(pos)));
    return pos - std::max(n, 1);
}

// Cells taken on screen by the characters from one position to another.
int TInputLine::cellsBetween(int from, int to) const noexcept
{
    int cells = 0;
    for (int p = from; p < to; p = nextPosIn(p, to))
        cells += std::max(TText::width(TStringView(data + p, size_t(to - p))), 1);
    return cells;
}

// The text is shown between the first and last cells, which hold the arrows.
int TInputLine::textCells() const noexcept
{
    return std::max(size.x - 2, 0);
}

Boolean TInputLine::canScroll(int delta) const noexcept
{
    if (delta < 0)
        return firstPos > 0;
    if (delta > 0)
        return cellsBetween(firstPos, length()) > textCells();
    return False;
}

void TInputLine::scrollBy(int delta) noexcept
{
    firstPos = delta < 0 ? prevPos(firstPos) : nextPos(firstPos);
}

// Scrolls sideways just enough for the cursor to show.
void TInputLine::makeCursorVisible() noexcept
{
    if (firstPos > curPos)
        firstPos = curPos;
    int cells = cellsBetween(firstPos, curPos);
    while (cells > textCells() && firstPos < curPos) {
        int after = nextPosIn(firstPos, curPos);
        cells -= cellsBetween(firstPos, after);
        firstPos = after;
    }
}

void TInputLine::draw()
{
    TColorAttr color = TColorAttr(getColor((state & sfFocused) != 0 ? 2 : 1));
    TDrawBuffer b;
    b.moveChar(0, ' ', color, ushort(size.x));
    if (size.x > 2)
        b.moveStr(1, TStringView(data + std::min(firstPos, length())), color, ushort(textCells()));
    TColorAttr arrowColor = TColorAttr(getColor(4));
    if (canScroll(1))
        b.moveChar(ushort(size.x - 1), rightArrow, arrowColor, 1);
    if (canScroll(-1))
        b.moveChar(0, leftArrow, arrowColor, 1);
    if ((state & sfSelected) != 0 && selStart < selEnd) {
        int l = selStart > firstPos ? cellsBetween(firstPos, selStart) : 0;
        int r = selEnd > firstPos ? std::min(cellsBetween(firstPos, selEnd), textCells()) : 0;
        if (l < r)
            b.moveChar(ushort(l + 1), 0, TColorAttr(getColor(3)), ushort(r - l));
    }
    writeLine(0, 0, short(size.x), 1, b);
    setCursor(cellsBetween(firstPos, curPos) + 1, 0);
}

ushort TInputLine::dataSize()
{
    return ushort(maxLen + 1);
}

void TInputLine::getData(void* rec)
{
    std::memcpy(rec, data, size_t(dataSize()));
}

// At most maxLen bytes of the given text, cut at whole characters: a UTF-8 sequence that the
// limit would split is left out. Never reads beyond the text's NUL; a null text empties the line.
void TInputLine::setData(void* rec)
{
    const char* s = static_cast<const char*>(rec);
    // A character takes at most four bytes, so three past the limit tell whether the last fits.
    size_t length = s != nullptr ? strnlen(s, size_t(maxLen) + 3) : 0;
    size_t n = length;
    if (length > size_t(maxLen))
        for (n = 0; n < length;) {
            size_t after = n + std::max<size_t>(TText::next(TStringView(s + n, length - n)), 1);
            if (after > size_t(maxLen))
                break;
            n = after;
        }
    if (n > 0)
        std::memcpy(data, s, n);
    data[n] = '\0';
    selectAll(True);
}

TPalette& TInputLine::getPalette() const
{
    static TPalette palette(cpInputLine, sizeof(cpInputLine) - 1);
    return palette;
}

// The whole text selected with the cursor after it, or nothing selected with the cursor at the
// start. With scroll the view moves so that the cursor shows.
void TInputLine::selectAll(Boolean enable, Boolean scroll)
{
    selStart = 0;
    curPos = selEnd = enable ? length() : 0;
    if (scroll) {
        firstPos = 0;
        makeCursorVisible();
    }
    drawView();
}

void TInputLine::setState(ushort aState, Boolean enable)
{
    TView::setState(aState, enable);
    // The focus moving in or out selects or clears, but never scrolls: the line keeps showing
    // the part of its text it showed, even when the cursor after the end is out of sight (it
    // shows again with the next key that moves it).
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected) != 0))
        selectAll(enable, False);
    else if (aState == sfFocused)
        drawView();
}

Boolean TInputLine::valid(ushort)
{
    return True;
}

void TInputLine::deleteRange(int from, int to) noexcept
{
    if (from >= to)
        return;
    std::memmove(data + from, data + to, std::strlen(data + to) + 1);
}

// A selection that reached beyond the field's left edge takes the shown text with it: the field
// then scrolls back so that the text before the cursor fills it again.
void TInputLine::deleteSelect() noexcept
{
    if (selStart < selEnd) {
        deleteRange(selStart, selEnd);
        curPos = selStart;
        selEnd = selStart;
        if (firstPos > curPos)
            showTextBeforeCursor();
    }
}

void TInputLine::showTextBeforeCursor() noexcept
{
    firstPos = curPos;
    while (firstPos > 0 && cellsBetween(prevPos(firstPos), curPos) < textCells())
        firstPos = prevPos(firstPos);
}

// Puts the typed character at the cursor, over the one there in overwrite mode; refused when
// the text would grow beyond maxLen.
void TInputLine::insertText(TStringView s) noexcept
{
    deleteSelect();
    int len = length();
    int replaced = (state & sfCursorIns) != 0 && curPos < len ? nextPos(curPos) - curPos : 0;
    if (len - replaced + int(s.size()) > maxLen)
        return;
    deleteRange(curPos, curPos + replaced);
    std::memmove(data + curPos + s.size(), data + curPos, std::strlen(data + curPos) + 1);
    std::memcpy(data + curPos, s.data(), s.size());
    curPos += int(s.size());
}

int TInputLine::prevWord(int pos) const noexcept
{
    while (pos > 0 && !isWordChar(data[pos - 1]))
        pos = prevPos(pos);
    while (pos > 0 && isWordChar(data[pos - 1]))
        pos = prevPos(pos);
    return pos;
}

int TInputLine::nextWord(int pos) const noexcept
{
    int len = length();
    while (pos < len && isWordChar(data[pos]))
        pos = nextPos(pos);
    while (pos < len && !isWordChar(data[pos]))
        pos = nextPos(pos);
    return pos;
}

// The text a key types: its UTF-8 sequence or its character byte; empty for control codes
// (below 32) and for keys that type nothing.
static TStringView typedText(const TEvent& event)
{
    const KeyDownEvent& key = event.keyDown;
    if (key.textLength > 0)
        return static_cast<unsigned char>(key.text[0]) >= 32 ? key.getText() : TStringView();
    if (key.charScan.charCode >= 32)
        return TStringView(reinterpret_cast<const char*>(&key.charScan.charCode), 1);
    return TStringView();
}

// Carries out an editing key; False for a key the line does not take.
Boolean TInputLine::editKey(TEvent& event)
{
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    switch (key) {
    case kbLeft: curPos = prevPos(curPos); break;
    case kbRight: curPos = nextPos(curPos); break;
    case kbHome: curPos = 0; break;
    case kbEnd: curPos = length(); break;
    case kbCtrlLeft: curPos = prevWord(curPos); break;
    case kbCtrlRight: curPos = nextWord(curPos); break;
    case kbBack:
    case kbCtrlBack:
        if (selStart == selEnd) {
            selStart = key == kbBack ? prevPos(curPos) : prevWord(curPos);
            selEnd = curPos;
        }
        deleteSelect();
        // Keep a character to the left of the cursor in view when there is one.
        firstPos = std::min(firstPos, curPos);
        if (firstPos > 0)
            firstPos = prevPos(firstPos);
        break;
    case kbDel:
        if (selStart == selEnd) {
            selStart = curPos;
            selEnd = nextPos(curPos);
        }
        deleteSelect();
        break;
    case kbIns: setState(sfCursorIns, (state & sfCursorIns) == 0); break;
    default:
        TStringView s = typedText(event);
        if (!s.empty())
            insertText(s);
        else if (event.keyDown.charScan.charCode == ctrlY) {
            data[0] = '\0';
            curPos = 0;
        } else
            return False;
    }
    return True;
}

// A pasted key is text: its character goes in at the cursor, a control key (a line break, a tab)
// as a blank, and the limit holds as for typing.
void TInputLine::insertPasted(TEvent& event)
{
    TStringView s = typedText(event);
    insertText(s.empty() ? TStringView(" ") : s);
    selStart = selEnd = 0;
    makeCursorVisible();
    drawView();
    clearEvent(event);
}

void TInputLine::handleKey(TEvent& event)
{
    if ((event.keyDown.controlKeyState & kbPaste) != 0) {
        insertPasted(event);
        return;
    }
    ushort key = ctrlToArrow(event.keyDown.keyCode);
    Boolean extend = isShiftedMovingKey(key, event.keyDown.controlKeyState);
    if (extend) {
        if (selStart == selEnd)
            anchor = curPos;
        else
            anchor = curPos == selEnd ? selStart : selEnd;
    }
    if (!editKey(event))
        return;
    if (extend)
        adjustSelectBlock();
    else
        selStart = selEnd = 0;
    makeCursorVisible();
    drawView();
    clearEvent(event);
}

void TInputLine::adjustSelectBlock() noexcept
{
    selStart = std::min(curPos, anchor);
    selEnd = std::max(curPos, anchor);
}

// The position of the character under a mouse cell (clamped to the text).
int TInputLine::mousePos(const TEvent& event) noexcept
{
    int target = std::max(makeLocal(event.mouse.where).x, 1) - 1;
    int len = length();
    int pos = firstPos, cells = 0;
    while (pos < len) {
        int after = nextPosIn(pos, len);
        int w = cellsBetween(pos, after);
        if (cells + w > target)
            break;
        cells += w;
        pos = after;
    }
    return pos;
}

int TInputLine::mouseDelta(const TEvent& event) noexcept
{
    int x = makeLocal(event.mouse.where).x;
    if (x <= 0)
        return -1;
    if (x >= size.x - 1)
        return 1;
    return 0;
}

// A press on an arrow scrolls while it is held; a double click selects everything; otherwise
// the press places the cursor and a drag selects (scrolling at the ends on auto-repeat).
void TInputLine::handleMouse(TEvent& event)
{
    int delta = mouseDelta(event);
    if (canScroll(delta)) {
        do {
            if (canScroll(delta)) {
                scrollBy(delta);
                drawView();
            }
        } while (mouseEvent(event, evMouseAuto));
    } else if (isDoubleClick(event))
        selectAll(True);
    else {
        anchor = mousePos(event);
        do {
            if (event.what == evMouseAuto) {
                delta = mouseDelta(event);
                if (canScroll(delta))
                    scrollBy(delta);
            }
            curPos = mousePos(event);
            adjustSelectBlock();
            drawView();
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
    }
    clearEvent(event);
}

void TInputLine::handleEvent(TEvent& event)
{
    // A click that brings the focus in lands on the text as it was shown before selecting.
    int shownFrom = firstPos;
    Boolean wasSelected = (state & sfSelected) != 0;
    TView::handleEvent(event);
    if ((state & sfSelected) == 0)
        return;
    switch (event.what) {
    case evMouseDown:
        if (!wasSelected)
            firstPos = std::min(shownFrom, length());
        handleMouse(event);
        break;
    case evKeyDown: handleKey(event); break;
    }
}
