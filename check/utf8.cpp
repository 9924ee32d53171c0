/*
 * Decodes and validates UTF-8 one sequence at a time. The lead byte fixes the length, its own
 * payload bits and a lower bound, and each continuation byte then adds six bits before the result
 * is range-checked. isUtf8 walks a whole string by the lengths returned.
 */
#include "check/utf8.h"

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The sequence length a lead byte announces, with the smallest character that length may carry,
// so that overlong forms are told apart; 0 for a byte that cannot lead.
std::size_t announcedLength(unsigned char lead, char32_t& value, char32_t& smallest)
{
    if (lead < 0x80) {
        value = lead;
        smallest = 0;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        value = lead & 0x1F;
        smallest = 0x80;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        value = lead & 0x0F;
        smallest = 0x800;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        value = lead & 0x07;
        smallest = 0x10000;
        return 4;
    }
    return 0;
}

} // namespace

std::size_t utf8SequenceAt(const std::string& text, std::size_t at, char32_t* codePoint)
{
    char32_t value = 0;
    char32_t smallest = 0;
    const std::size_t length =
        announcedLength(static_cast<unsigned char>(text[at]), value, smallest);
    // at may equal text.size(): the null read there announces length 1, no bytes remain, and the
    // result is 0. A larger at would wrap the subtraction.
    if (length == 0 || text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return 0;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below 0x80, so it is refused as overlong.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    if (codePoint)
        *codePoint = value;
    return length;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
