#ifndef ZENTRAVOX_CHECK_TERMINALTEXT_H
#define ZENTRAVOX_CHECK_TERMINALTEXT_H

#include <string>

// Text from a catalogue made safe to write to a terminal: every byte that could act on it
// instead of showing is written as \xHH (two upper-case hex digits). Those are the control
// bytes (0 to 31 and 127) and, in a UTF-8 locale, the bytes of anything that is not a
// well-formed character and of the C1 controls U+0080 to U+009F; in any other locale every
// byte from 128 up. A backslash itself is left as it is, as DOS paths are full of them.
std::string terminalSafe(const std::string& text, bool utf8Locale);

// True when the locale of the character type (LC_CTYPE, as set from the environment) encodes
// text as UTF-8.
bool localeIsUtf8();

#endif
