#include "launcher/tprogramlistbox.h"

#define Uses_TText
#include <tvision/tv.h>

#include <algorithm>
#include <cstring>

#include "catalogue/catalogue.h"
#include "launcher/hotkeys.h"

namespace {

// Appends to the string in dest as many whole characters of text as fit in room bytes: a UTF-8
// sequence counts as one character and is never cut.
void appendLimited(char* dest, const char* text, size_t room)
{
    size_t used = std::strlen(dest);
    size_t length = std::strlen(text);
    size_t taken = length <= room ? length : 0;
    while (taken < length) {
        size_t next = taken + std::max<size_t>(TText::next(TStringView(text + taken, length - taken)), 1);
        if (next > room)
            break;
        taken = next;
    }
    std::memcpy(dest + used, text, taken);
    dest[used + taken] = '\0';
}

} // namespace

TProgramListBox::TProgramListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListBox(bounds, 2, aScrollBar)
{
    setRange(programCount);
}

void TProgramListBox::getText(char* dest, short item, short maxLen)
{
    if (maxLen < 1)
        return;
    dest[0] = '\0';
    // A range left over from a larger catalogue must not read past the current one.
    if (item < 0 || item >= programCount || programs[item].name == nullptr)
        return;

    const char* entryName = programs[item].name;
    char hotkey[2];
    hotkeyLabel(item, hotkey);
    const size_t prefixLen = 3;  // "a) "
    if (hotkey[0] != '\0' && prefixLen < size_t(maxLen - 1)) {
        dest[0] = hotkey[0];
        dest[1] = ')';
        dest[2] = ' ';
        dest[3] = '\0';
        appendLimited(dest, entryName, size_t(maxLen) - prefixLen - 1);
    } else {
        appendLimited(dest, entryName, size_t(maxLen) - 1);
    }
    dest[maxLen - 1] = '\0';
}
