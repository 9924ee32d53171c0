/*
 * Steps through text one character at a time until the next would pass room.
 */
#include "launcher/wholecharacters.h"

#define Uses_TText
#include <tvision/tv.h>

#include <algorithm>

std::size_t wholeCharactersIn(const char* text, std::size_t length, std::size_t room)
{
    if (length <= room)
        return length;
    std::size_t taken = 0;
    while (taken < length) {
        // At least 1, so the loop advances even if next returns 0.
        std::size_t next = taken + std::max<std::size_t>(
                                       TText::next(TStringView(text + taken, length - taken)), 1);
        if (next > room)
            break;
        taken = next;
    }
    return taken;
}
