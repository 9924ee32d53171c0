#include "platform/tterminalinput.h"

#include <climits>
#include <curses.h>
#include <wchar.h>

#include "platform/tclock.h"
#include "platform/tkeymap.h"
#include "platform/tterminalkeys.h"

namespace {

// Key codes handed to ncurses' define_key for the xterm sequences a terminal description lacks;
// far above the codes ncurses gives its own extended keys.
const int firstTaughtKeyCode = 0x4000;
const int escapeDelayMs = 25;

void pushKey(const KeyDownEvent& key, std::deque<TEvent>& out)
{
    TEvent event {};
    event.what = evKeyDown;
    event.keyDown = key;
    out.push_back(event);
}

TMouseTracker::Report reportOf(const MEVENT& event) noexcept
{
    TMouseTracker::Report report {};
    report.where = TPoint {event.x, event.y};
    mmask_t state = event.bstate;
    const struct { mmask_t pressed, released, clicked; uchar button; } buttons[] = {
        {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED, mbLeftButton},
        {BUTTON2_PRESSED, BUTTON2_RELEASED, BUTTON2_CLICKED, mbMiddleButton},
        {BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED, mbRightButton},
    };
    for (const auto& b : buttons) {
        if (state & (b.pressed | b.clicked)) report.pressed |= b.button;
        if (state & (b.released | b.clicked)) report.released |= b.button;
    }
    report.moved = (state & REPORT_MOUSE_POSITION) != 0;
    if (state & BUTTON_SHIFT) report.controlKeyState |= kbShift;
    if (state & BUTTON_CTRL) report.controlKeyState |= kbLeftCtrl;
    if (state & BUTTON_ALT) report.controlKeyState |= kbLeftAlt;
    return report;
}

// The bytes of an ECMA-48 control sequence after its introducer: parameters and intermediates
// (0x20 to 0x3F), then one final byte (0x40 to 0x7E).
bool isControlSequenceParameter(wint_t ch) noexcept
{
    return ch >= 0x20 && ch <= 0x3F;
}

bool isControlSequenceFinal(wint_t ch) noexcept
{
    return ch >= 0x40 && ch <= 0x7E;
}

bool isControlSequenceByte(wint_t ch) noexcept
{
    return isControlSequenceParameter(ch) || isControlSequenceFinal(ch);
}

} // namespace

void TTerminalInput::setUp(Boolean utf8)
{
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(escapeDelayMs);
    // Outside UTF-8 a byte with its top bit set is a key typed with Meta (Alt).
    metaIsAlt = !utf8 && tigetflag("km") > 0;
    if (taughtKeys.empty())
        teachMissingKeys();
}

void TTerminalInput::teachMissingKeys()
{
    size_t count = 0;
    const TXtermKeySequence* sequences = xtermKeySequences(count);
    for (size_t i = 0; i < count; ++i) {
        if (key_defined(sequences[i].sequence) != 0)
            continue;
        int code = firstTaughtKeyCode + int(taughtKeys.size());
        if (define_key(sequences[i].sequence, code) == OK)
            taughtKeys.push_back(i);
    }
}

Boolean TTerminalInput::setUpMouse()
{
    mouseinterval(0);  // clicks and double clicks are told apart by TMouseTracker
    mouse.reset();
    return mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
}

Boolean TTerminalInput::readAvailable(std::deque<TEvent>& out)
{
    resized = False;
    for (;;) {
        wint_t ch = 0;
        int kind = wget_wch(stdscr, &ch);
        if (kind != OK && kind != KEY_CODE_YES)
            break;
        readInput(kind, ch, out);
    }
    return resized;
}

void TTerminalInput::readEscapePrefixed(std::deque<TEvent>& out)
{
    wint_t next = 0;
    int kind = wget_wch(stdscr, &next);
    if (kind == OK && (next == '[' || next == 'O')) {
        // ESC [ or ESC O with more right behind it is a control sequence that neither the
        // terminal description nor the taught xterm keys know: a key with unusual modifiers, a
        // mouse report in another encoding, a focus report. It goes as a whole, so that its
        // digits and letters never arrive as typed keys (in the launcher they would start
        // programs). Typed alone, the two bytes are Alt-[ or Alt-O.
        wint_t following = 0;
        int followingKind = wget_wch(stdscr, &following);
        if (followingKind == OK && isControlSequenceByte(following)) {
            skipControlSequence(following, out);
            return;
        }
        readAltKey(kind, next, out);
        readInput(followingKind, following, out);
        return;
    }
    readAltKey(kind, next, out);
}

// The key that followed an ESC: with Alt where the framework has a code for it, otherwise a lone
// Esc and then the key itself.
void TTerminalInput::readAltKey(int kind, wint_t next, std::deque<TEvent>& out)
{
    KeyDownEvent key {};
    Boolean altKey = (kind == OK && keyEventForAltChar(int(next), key))
                     || (kind == KEY_CODE_YES && next == KEY_BACKSPACE && keyEventForAltChar(0x7F, key));
    if (altKey) {
        pushKey(key, out);
        return;
    }
    keyEventForKey(kbEsc, 0, key);
    pushKey(key, out);
    readInput(kind, next, out);
}

// Parameter and intermediate bytes run up to the final byte, which ends the sequence. A sequence
// cut short by anything else is dropped all the same, and what cut it counts on its own.
void TTerminalInput::skipControlSequence(wint_t ch, std::deque<TEvent>& out)
{
    int kind = OK;
    while (kind == OK && isControlSequenceParameter(ch))
        kind = wget_wch(stdscr, &ch);
    if (kind == OK && isControlSequenceFinal(ch))
        return;
    readInput(kind, ch, out);
}

void TTerminalInput::readInput(int kind, wint_t ch, std::deque<TEvent>& out)
{
    if (kind == OK)
        readCharacter(unsigned(ch), out);
    else if (kind == KEY_CODE_YES)
        readKey(int(ch), out);
}

void TTerminalInput::readCharacter(unsigned ch, std::deque<TEvent>& out)
{
    KeyDownEvent key {};
    if (ch == 0x1B) {
        readEscapePrefixed(out);
        return;
    }
    if (metaIsAlt && ch >= 0x80 && ch <= 0xFF) {
        if (keyEventForAltChar(int(ch & 0x7F), key))
            pushKey(key, out);
        return;
    }
    char bytes[MB_LEN_MAX];
    size_t length = 1;
    if (ch < 0x80) {
        bytes[0] = char(ch);
    } else {
        mbstate_t state {};
        length = wcrtomb(bytes, wchar_t(ch), &state);
        if (length == size_t(-1))
            return;
    }
    keyEventForText(TStringView(bytes, length), key);
    pushKey(key, out);
}

void TTerminalInput::readKey(int code, std::deque<TEvent>& out)
{
    KeyDownEvent key {};
    if (code == KEY_RESIZE) {
        resized = True;
        return;
    }
    if (code == KEY_MOUSE) {
        readMouse(out);
        return;
    }
    int taughtIndex = code - firstTaughtKeyCode;
    if (taughtIndex >= 0 && taughtIndex < int(taughtKeys.size())) {
        size_t count = 0;
        const TXtermKeySequence& taught = xtermKeySequences(count)[taughtKeys[size_t(taughtIndex)]];
        keyEventForKey(taught.keyCode, taught.controlKeyState, key);
        pushKey(key, out);
        return;
    }
    if (keyEventForCursesKey(code, key) || (code > KEY_MAX && keyEventForKeyName(keyname(code), key)))
        pushKey(key, out);
}

void TTerminalInput::readMouse(std::deque<TEvent>& out)
{
    MEVENT event {};
    std::vector<TEvent> events;
    while (getmouse(&event) == OK)
        mouse.report(reportOf(event), monotonicClockMs(), events);
    out.insert(out.end(), events.begin(), events.end());
}
