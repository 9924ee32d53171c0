#ifndef TVISION_SRC_PLATFORM_TTERMINALKEYS_H
#define TVISION_SRC_PLATFORM_TTERMINALKEYS_H

#include <cstddef>

#include <tvision/tevent.h>

// The keys a terminal reports through ncurses, as the framework's DOS key codes.

// An xterm-style sequence of a key, with the DOS key it stands for. The terminal driver teaches
// ncurses the ones its terminal description lacks, so that a key with Ctrl, Shift or Alt never
// arrives as loose characters of its escape sequence.
struct TXtermKeySequence {
    const char* sequence;
    ushort keyCode;
    ushort controlKeyState;
};
const TXtermKeySequence* xtermKeySequences(size_t& count) noexcept;

// An ncurses key code (KEY_UP, KEY_F(13), KEY_BTAB, ...) as a key event; False for codes that
// are no key (KEY_MOUSE, KEY_RESIZE) or unknown.
Boolean keyEventForCursesKey(int code, KeyDownEvent& event) noexcept;
// A key known by the name of its extended terminfo capability (kUP5, kDC3, kNXT6, ...: the base
// name of the key and the xterm modifier number), as ncurses' keyname gives it.
Boolean keyEventForKeyName(const char* name, KeyDownEvent& event) noexcept;
// Alt held with the key that types the ASCII character c (ESC prefix or meta bit); False when no
// DOS key code exists for it.
Boolean keyEventForAltChar(int c, KeyDownEvent& event) noexcept;

#endif
