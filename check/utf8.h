#ifndef ZENTRAVOX_CHECK_UTF8_H
#define ZENTRAVOX_CHECK_UTF8_H

#include <cstddef>
#include <string>

// The length of the well-formed UTF-8 sequence at text[at], 1 to 4, or 0 when the bytes there
// are none (a stray continuation byte, a cut sequence, an overlong form, a surrogate or a value
// above U+10FFFF). codePoint, when given, receives the character.
std::size_t utf8SequenceAt(const std::string& text, std::size_t at, char32_t* codePoint = nullptr);

// True when all of text is well-formed UTF-8.
bool isUtf8(const std::string& text);

#endif
