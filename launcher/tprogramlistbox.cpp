#include "launcher/tprogramlistbox.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "launcher/hotkeys.h"

namespace {

// Appends at most room bytes of text to the string in dest.
void appendLimited(char* dest, const char* text, size_t room)
{
    size_t used = std::strlen(dest);
    size_t length = std::strlen(text);
    if (length > room)
        length = room;
    std::memcpy(dest + used, text, length);
    dest[used + length] = '\0';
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

    const char* name = programs[item].name;
    char hotkey[2];
    hotkeyLabel(item, hotkey);
    size_t prefixLen = std::strlen(hotkey) + 2;
    if (hotkey[0] != '\0' && prefixLen < size_t(maxLen - 1)) {
        std::sprintf(dest, "%s) ", hotkey);
        appendLimited(dest, name, size_t(maxLen) - prefixLen - 1);
    } else {
        appendLimited(dest, name, size_t(maxLen) - 1);
    }
    dest[maxLen - 1] = '\0';
}
