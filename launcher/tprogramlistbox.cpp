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

// The "a) " before each of the first hotkeyCount entries' names.
const short hotkeyPrefixCells = 3;

short prefixCellsOf(short item)
{
    char hotkey[2];
    hotkeyLabel(item, hotkey);
    return hotkey[0] != '\0' ? hotkeyPrefixCells : 0;
}

} // namespace

TProgramListBox::TProgramListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListBox(bounds, 2, aScrollBar)
{
    setRange(programCount);
}

void TProgramListBox::draw()
{
    TListBox::draw();
    putCursorOnFocusedName();
}

// Items run down the columns, each column size.x / numCols + 1 cells wide, and an item's text
// begins one cell inside its column (as the list draws them).
void TProgramListBox::putCursorOnFocusedName()
{
    const int shownItems = size.y * numCols;
    if (range <= 0 || size.y <= 0 || numCols <= 0 || focused < topItem ||
        focused >= topItem + shownItems)
        return;
    const int offset = focused - topItem;
    const int columnCells = size.x / numCols + 1;
    setCursor(offset / size.y * columnCells + 1 + prefixCellsOf(focused), offset % size.y);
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
    const size_t prefixLen = size_t(hotkeyPrefixCells);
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
