/*
 * Plays a script of input steps to the program's event loop and keeps the flushed screen in
 * memory, where it can be read back. The builder calls append steps to one queue, and waitEvent
 * takes them from its front, at most one event for each call. flush copies the program's cells
 * into the array that text, attrAt and charAt read, so they show the last flush and not what was
 * drawn since. Check points run inside waitEvent, between two inputs. cells holds size.x * size.y
 * cells row by row, so size and cells must change together.
 */
#include <tvision/theadless.h>

#include <tvision/tcommands.h>
#include <tvision/util.h>

#include "platform/tkeymap.h"
#include "platform/tutf8.h"
#include "tscreencell.h"
#include "ttextmodel.h"

namespace {

// What the screen shows before the first flush, and again after a resize step.
const TScreenCell blankCell{' ', 0x07, 0, {}};

// mouseEvent sets neither wheel nor controlKeyState and relies on the zeros given here.
TEvent blankEvent() noexcept
{
    TEvent ev;
    ev.what = evNothing;
    ev.mouse = MouseEventType{{0, 0}, 0, 0, 0, 0};
    return ev;
}

TEvent mouseEvent(ushort what, TPoint where, uchar buttons, ushort flags) noexcept
{
    TEvent ev = blankEvent();
    ev.what = what;
    ev.mouse.where = where;
    ev.mouse.buttons = buttons;
    ev.mouse.eventFlags = flags;
    return ev;
}

} // namespace

// A width or height below 1 becomes 1, so there is at least one cell.
THeadlessDriver::THeadlessDriver(int width, int height)
    : size{width > 0 ? width : 1, height > 0 ? height : 1}, cursor{0, 0}, cursorShown(False),
      opened(False), flushes(0)
{
    cells.assign(size_t(size.x) * size_t(size.y), blankCell);
}

// The script.

THeadlessDriver& THeadlessDriver::event(const TEvent& ev)
{
    // With no check function and both flags false, waitEvent takes the step for a plain event.
    script.push_back(Step{ev, nullptr, {0, 0}, false, false});
    return *this;
}

THeadlessDriver& THeadlessDriver::key(ushort keyCode, ushort controlKeyState)
{
    TEvent ev = blankEvent();
    ev.what = evKeyDown;
    keyEventForKey(keyCode, controlKeyState, ev.keyDown);
    return event(ev);
}

THeadlessDriver& THeadlessDriver::type(TStringView text)
{
    return keysOf(text, 0);
}

THeadlessDriver& THeadlessDriver::paste(TStringView text)
{
    return keysOf(text, kbPaste);
}

// One key event for each decoded character: "aé" in UTF-8 is 3 bytes, taken as lengths 1 and 2, so
// two events. The loop needs decode to report at least one byte, or it would not advance.
THeadlessDriver& THeadlessDriver::keysOf(TStringView text, ushort extraState)
{
    size_t i = 0;
    while (i < text.size()) {
        // A keyboard types a combining mark as a key of its own.
        size_t length = ttextmodel::decode(text.data() + i, text.size() - i).bytes;
        TEvent ev = blankEvent();
        ev.what = evKeyDown;
        keyEventForText(text.substr(i, length), ev.keyDown);
        // Added to the state that keyEventForText left, not put in its place.
        ev.keyDown.controlKeyState |= extraState;
        event(ev);
        i += length;
    }
    return *this;
}

THeadlessDriver& THeadlessDriver::mouseDown(TPoint where, uchar buttons, ushort eventFlags)
{
    return event(mouseEvent(evMouseDown, where, buttons, eventFlags));
}

THeadlessDriver& THeadlessDriver::wheel(TPoint where, uchar direction)
{
    TEvent ev = mouseEvent(evMouseWheel, where, 0, 0);
    ev.mouse.wheel = direction;
    return event(ev);
}

THeadlessDriver& THeadlessDriver::mouseUp(TPoint where)
{
    return event(mouseEvent(evMouseUp, where, 0, 0));
}

THeadlessDriver& THeadlessDriver::mouseMove(TPoint where, uchar buttons)
{
    return event(mouseEvent(evMouseMove, where, buttons, meMouseMoved));
}

THeadlessDriver& THeadlessDriver::mouseAuto(TPoint where, uchar buttons)
{
    return event(mouseEvent(evMouseAuto, where, buttons, 0));
}

THeadlessDriver& THeadlessDriver::click(TPoint where)
{
    mouseDown(where);
    return mouseUp(where);
}

// Queues four events. The second press carries the double click flag itself, so no timing is
// involved.
THeadlessDriver& THeadlessDriver::doubleClick(TPoint where)
{
    click(where);
    mouseDown(where, mbLeftButton, meDoubleClick);
    return mouseUp(where);
}

// Takes effect when waitEvent reaches the step; until then screenSize still gives the old size.
THeadlessDriver& THeadlessDriver::resize(int width, int height)
{
    script.push_back(
        Step{blankEvent(), nullptr, {width > 0 ? width : 1, height > 0 ? height : 1}, true, false});
    return *this;
}

// fn runs later, from waitEvent, so whatever it refers to must live until then.
THeadlessDriver& THeadlessDriver::check(std::function<void()> fn)
{
    script.push_back(Step{blankEvent(), std::move(fn), {0, 0}, false, false});
    return *this;
}

THeadlessDriver& THeadlessDriver::timeOut()
{
    script.push_back(Step{blankEvent(), nullptr, {0, 0}, false, true});
    return *this;
}

size_t THeadlessDriver::pendingSteps() const noexcept
{
    return script.size();
}

// The virtual screen.

std::string THeadlessDriver::text(int x, int y, int width) const
{
    std::string out;
    if (y < 0 || y >= size.y)
        return out;
    // Clips to the row: on 80 columns, x 75 and width 10 end at 80, while x -2 and width 5 give
    // columns 0 to 2.
    int end = x + width < size.x ? x + width : size.x;
    for (int col = x < 0 ? 0 : x; col < end; ++col) {
        const TScreenCell& cell = cells[size_t(y) * size_t(size.x) + size_t(col)];
        // A cell whose wide is 2 adds nothing, so the text can have fewer characters than columns.
        if (cell.wide != 2) {
            appendUtf8(out, cell.ch);
            std::string_view marks = cellMarks(cell);
            out.append(marks.data(), marks.size());
        }
    }
    return out;
}

std::string THeadlessDriver::rowText(int y) const
{
    return text(0, y, size.x);
}

std::string THeadlessDriver::screenText() const
{
    std::string out;
    for (int y = 0; y < size.y; ++y) {
        out += rowText(y);
        out += '\n';
    }
    return out;
}

// Outside the screen the result is 0, which a cell can hold too.
TColorAttr THeadlessDriver::attrAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return 0;
    return cells[size_t(y) * size_t(size.x) + size_t(x)].attr;
}

uint32_t THeadlessDriver::charAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return 0;
    return cells[size_t(y) * size_t(size.x) + size_t(x)].ch;
}

TPoint THeadlessDriver::cursorPos() const noexcept
{
    return cursor;
}

Boolean THeadlessDriver::cursorVisible() const noexcept
{
    return cursorShown;
}

int THeadlessDriver::flushCount() const noexcept
{
    return flushes;
}

Boolean THeadlessDriver::isOpen() const noexcept
{
    return opened;
}

// TPlatformDriver

Boolean THeadlessDriver::open(std::string&)
{
    // Cannot fail, and leaves script and cells alone, so a script can be queued before opening.
    opened = True;
    return True;
}

void THeadlessDriver::close() noexcept
{
    opened = False;
}

TPoint THeadlessDriver::screenSize()
{
    return size;
}

void THeadlessDriver::flush(const TScreenCell* source, TPoint sourceSize, TPoint where,
                            Boolean visible)
{
    // Cells outside the source (a flush of a screen not yet resized) stay as they were.
    Boolean changed = cursor != where || cursorShown != visible;
    for (int y = 0; y < size.y && y < sourceSize.y; ++y)
        for (int x = 0; x < size.x && x < sourceSize.x; ++x) {
            TScreenCell& cell = cells[size_t(y) * size_t(size.x) + size_t(x)];
            // Each array has its own row width: with a source 80 wide and a screen 100 wide, row
            // 2, column 5 is source[165] but cells[205].
            const TScreenCell& next = source[size_t(y) * size_t(sourceSize.x) + size_t(x)];
            changed = changed || !sameCell(cell, next);
            cell = next;
        }
    cursor = where;
    cursorShown = visible;
    // A flush that changes neither a cell nor the cursor is not counted.
    if (changed)
        ++flushes;
}

// A check point or time-out at the front is no input, in line with waitEvent, which returns False
// for both when timeoutMs is 0.
Boolean THeadlessDriver::inputPending()
{
    return !script.empty() && !script.front().check && !script.front().isTimeOut &&
           !TPlatform::wakeDescriptorReady();
}

// Does not sleep, whatever timeoutMs is: its sign decides which steps may be taken. ev is left as
// it was when the result is False.
Boolean THeadlessDriver::waitEvent(TEvent& ev, int timeoutMs)
{
    for (;;) {
        // Like the terminal's wait, this one ends without an event while a wake descriptor is
        // readable (a check point may have made one so), before the script goes on.
        if (TPlatform::wakeDescriptorReady())
            return False;
        if (script.empty()) {
            // A look without waiting finds nothing; a real wait would never end.
            if (timeoutMs == 0)
                return False;
            throw ScriptExhausted();
        }
        Step& step = script.front();
        if (step.check) {
            // Check points are reached by a loop that waits, after it has flushed the screen.
            if (timeoutMs == 0)
                return False;
            // The function is moved out and its step removed before the call, since pop_front
            // destroys the step. fn can then append steps, and if it throws, the check is not run
            // again.
            std::function<void()> fn = std::move(step.check);
            script.pop_front();
            fn();
            continue;
        }
        if (step.isTimeOut) {
            // A look without waiting is no wait whose time could run out.
            if (timeoutMs == 0)
                return False;
            // A wait without limit cannot time out; the step stays in the queue when this throws.
            if (timeoutMs < 0)
                throw NoTimeLimit();
            script.pop_front();
            return False;
        }
        if (step.isResize) {
            // The old contents are dropped, not rearranged, so the screen is blank until the next
            // flush. The command event tells the program to ask for the new size.
            size = step.newSize;
            cells.assign(size_t(size.x) * size_t(size.y), blankCell);
            script.pop_front();
            ev = blankEvent();
            ev.what = evCommand;
            ev.message.command = cmScreenChanged;
            ev.message.infoPtr = nullptr;
            return True;
        }
        // Copied first, because step refers to the element that pop_front destroys.
        ev = step.event;
        script.pop_front();
        return True;
    }
}
