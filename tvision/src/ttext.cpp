#include <tvision/ttext.h>
#include <tvision/util.h>

#include "ttextmodel.h"

size_t TText::next(TStringView text) noexcept
{
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80)
        return 1;
    return ttextmodel::decode(text.data(), text.size()).bytes;
}

size_t TText::prev(TStringView text, size_t index) noexcept
{
    if (index > text.size())
        index = text.size();
    if (index == 0)
        return 0;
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

int TText::width(TStringView text) noexcept
{
    return ttextmodel::decode(text.data(), text.size()).width;
}
