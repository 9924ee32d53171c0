#include "launcher/tprogramlistbox.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "launcher/hotkeys.h"
#include "launcher/wholecharacters.h"

namespace {

// Appends to the string in dest as many whole characters of text as fit in room bytes.
void appendLimited(char* dest, const char* text, size_t room)
{
    size_t used = std::strlen(dest);
    size_t taken = wholeCharactersIn(text, std::strlen(text), room);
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
    const size_t prefixLen = 3; // "a) "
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
