#ifndef TVISION_SRC_PLATFORM_TTERMINALKEYS_H
#define TVISION_SRC_PLATFORM_TTERMINALKEYS_H

#include <cstddef>
#include <string>
#include <vector>

#include <tvision/tevent.h>

// The keys a terminal sends, as the framework's DOS key codes.

// An xterm-style sequence of a key, with the DOS key it stands for. The input decoder knows them
// beside the terminal description's own, so that a key with Ctrl, Shift or Alt never arrives as
// loose characters of its escape sequence.
struct TXtermKeySequence {
    const char* sequence;
    ushort keyCode;
    ushort controlKeyState;
};
const TXtermKeySequence* xtermKeySequences(size_t& count) noexcept;

// A key by the name of its terminfo capability (kcuu1, kf13, kcbt, kUP5, ...) as a key event;
// False for names of no key the framework has.
Boolean keyEventForCapability(const char* name, KeyDownEvent& event) noexcept;
// A key known by the name of its extended terminfo capability (kUP5, kDC3, kNXT6, ...: the base
// name of the key and the xterm modifier number).
Boolean keyEventForKeyName(const char* name, KeyDownEvent& event) noexcept;
// Alt held with the key that types the ASCII character c (ESC prefix or meta bit); False when no
// DOS key code exists for it.
Boolean keyEventForAltChar(int c, KeyDownEvent& event) noexcept;

// A key's escape sequence, as the input decoder matches it.
struct TKeySequence {
    std::string sequence;
    ushort keyCode;
    ushort controlKeyState;
};

// The terminfo capability names of every key the framework knows.
std::vector<std::string> keyCapabilityNames();
// The escape sequences of the keys of the terminal set up with setupterm (none when no terminal
// is set up), then the xterm sequences among them that its description lacks; a sequence that
// two capabilities share counts for the first.
std::vector<TKeySequence> terminalKeySequences();

#endif
