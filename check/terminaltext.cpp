/*
 * Turns text of unknown origin into text a terminal only displays. Printable ASCII is copied at
 * once, utf8SequenceAt measures the rest, and whatever it rejects is escaped.
 */
#include "check/terminaltext.h"

#include <cstdio>
#include <cstring>

#include <langinfo.h>

#include "check/utf8.h"

namespace {

void appendEscaped(std::string& out, unsigned char byte)
{
    // Backslash, x, two digits and the closing null fill the five chars exactly.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
}

bool isC1Control(char32_t character)
{
    return character >= 0x80 && character <= 0x9F;
}

} // namespace

std::string terminalSafe(const std::string& text, bool utf8Locale)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += char(byte);
            ++at;
            continue;
        }
        char32_t character = 0;
        const std::size_t length =
            utf8Locale && byte >= 0x80 ? utf8SequenceAt(text, at, &character) : 0;
        if (length > 0 && !isC1Control(character)) {
            out.append(text, at, length);
            at += length;
        } else {
            // Only one byte is consumed, so the scan resumes inside a rejected sequence: U+0085,
            // bytes C2 85, becomes \xC2\x85.
            appendEscaped(out, byte);
            ++at;
        }
    }
    return out;
}

bool localeIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}
