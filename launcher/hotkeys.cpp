/*
 * Finds a key's catalogue index, bounded by the current programCount.
 */
#include "launcher/hotkeys.h"

#include "catalogue/catalogue.h"

short findProgramByHotkey(char key)
{
    short index = hotkeyIndex(key);
    if (index >= programCount)
        return -1;
    return index;
}
