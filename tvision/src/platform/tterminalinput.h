#ifndef TVISION_SRC_PLATFORM_TTERMINALINPUT_H
#define TVISION_SRC_PLATFORM_TTERMINALINPUT_H

#include <cwchar>
#include <deque>
#include <vector>

#include <tvision/tevent.h>

#include "platform/tmousetracker.h"

// The input side of the terminal driver: what ncurses reads from the terminal, as the
// framework's key and mouse events. Alt arrives as an ESC prefix (told from a lone Esc by
// ncurses' short escape delay) or, outside UTF-8, as the meta bit; a UTF-8 character is one
// key event; keys with Ctrl, Shift or Alt come from the terminal description or, where it
// lacks them, from the xterm sequences taught to ncurses. A control sequence known to neither
// is dropped whole.
class TTerminalInput {
public:
    // Sets ncurses' input modes on the current screen; utf8 tells how characters are encoded.
    void setUp(Boolean utf8);
    // Asks for the mouse where the terminal has one. False when it has none.
    Boolean setUpMouse();
    // Appends the events for everything ncurses can give without waiting. True when ncurses
    // reported a change of the terminal's size among them.
    Boolean readAvailable(std::deque<TEvent>& out);

    int msUntilMouseAuto(long long nowMs) const noexcept { return mouse.msUntilAuto(nowMs); }
    Boolean mouseAutoEvent(long long nowMs, TEvent& event) noexcept { return mouse.autoEvent(nowMs, event); }

private:
    void teachMissingKeys();
    void readCharacter(unsigned ch, std::deque<TEvent>& out);
    void readEscapePrefixed(std::deque<TEvent>& out);
    void readAltKey(int kind, wint_t next, std::deque<TEvent>& out);
    void skipControlSequence(wint_t ch, std::deque<TEvent>& out);
    void readInput(int kind, wint_t ch, std::deque<TEvent>& out);
    void readKey(int code, std::deque<TEvent>& out);
    void readMouse(std::deque<TEvent>& out);

    Boolean metaIsAlt = False;
    Boolean resized = False;
    TMouseTracker mouse;
    std::vector<size_t> taughtKeys;  // index into xtermKeySequences, by code - firstTaughtKeyCode
};

#endif
