#ifndef TVISION_SRC_PLATFORM_TKEYMAP_H
#define TVISION_SRC_PLATFORM_TKEYMAP_H

#include <tvision/tevent.h>
#include <tvision/tstringview.h>
#include <tvision/ttypes.h>

// How input becomes the framework's key codes: the character in the low byte and the scan code
// of a US PC keyboard in the high byte, so that code written for DOS key codes sees the same
// values whatever the input came from. Shared by the terminal and the headless driver.

// The scan code of the key that types the ASCII character c (with or without Shift); 0 when no
// key of the main block types it.
uchar scanCodeForChar(char c) noexcept;
// True for the characters typed with Shift held: upper-case letters and the upper symbols.
Boolean isShiftedChar(char c) noexcept;
// The Alt code of the key that types c: kbAltA.. for letters (either case), kbAlt1..kbAlt0 for
// digits, kbAltMinus, kbAltEqual, kbAltSpace, otherwise the key's scan code with character 0.
// 0 when no key types c.
ushort altKeyCode(char c) noexcept;
// kbCtrlA..kbCtrlZ for a letter (either case), 0 otherwise.
ushort ctrlKeyCode(char letter) noexcept;

// A key-down event for one typed character, given as its bytes (one UTF-8 sequence, or a single
// byte). Printable ASCII gets its scan code (and kbShift when typed with Shift); a control byte
// becomes its key (Enter, Tab, Backspace, Esc, Ctrl-letter, Ctrl-@); other text gets charCode = its
// first byte and scan code 0, so typed text never gives key code 0. Text longer than one
// character is cut to its first character.
void keyEventForText(TStringView utf8, KeyDownEvent& event) noexcept;
// A key-down event for a key code; text holds the character the key types, if any (kbGrayPlus
// types '+', kbCtrlA types nothing).
void keyEventForKey(ushort keyCode, ushort controlKeyState, KeyDownEvent& event) noexcept;

#endif
