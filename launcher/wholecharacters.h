#ifndef ZENTRAVOX_LAUNCHER_WHOLECHARACTERS_H
#define ZENTRAVOX_LAUNCHER_WHOLECHARACTERS_H

#include <cstddef>

// The bytes of the longest start of text (length bytes) that fits in room bytes and ends at a
// character boundary: a valid UTF-8 sequence is one character and is never cut, any other byte
// is a character of its own. What the catalogue's texts are cut to before a view shows them.
std::size_t wholeCharactersIn(const char* text, std::size_t length, std::size_t room);

#endif
