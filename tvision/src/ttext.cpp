#include <tvision/ttext.h>
#include <tvision/util.h>

#include "ttextmodel.h"

size_t TText::next(TStringView text) noexcept
{
    if (text.size() == 1 || (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80 &&
                             static_cast<unsigned char>(text[1]) < 0x80))
        return 1;
    return ttextmodel::characterBytes(text.data(), text.size());
}

namespace {

// Bytes of the code point (a valid UTF-8 sequence or a single byte) that ends at index.
size_t codePointBefore(TStringView text, size_t index) noexcept
{
    // The longest sequence that starts within the last four bytes and ends exactly at index.
    for (size_t len = 4; len > 1; --len) {
        if (len > index)
            continue;
        ttextmodel::Char c = ttextmodel::decode(text.data() + index - len, len);
        if (c.bytes == len)
            return len;
    }
    return 1;
}

} // namespace

// Back over the combining marks to the character they are drawn over.
size_t TText::prev(TStringView text, size_t index) noexcept
{
    if (index > text.size())
        index = text.size();
    size_t start = index;
    while (start > 0) {
        size_t len = codePointBefore(text, start);
        start -= len;
        if (ttextmodel::decode(text.data() + start, len).width != 0)
            break;
    }
    return index - start;
}

// A combining mark at the start of the text has a cell of its own.
int TText::width(TStringView text) noexcept
{
    if (text.empty())
        return 0;
    int cells = ttextmodel::decode(text.data(), text.size()).width;
    return cells == 0 ? 1 : cells;
}
