/*
 * Maps keys to item indexes and back: digits give 0 to 9 and letters of either case 10 to 35, so
 * 'C' gives 12, which is labelled 'c'.
 */
#include "catalogue/hotkeyrules.h"

short hotkeyIndex(char key)
{
    unsigned char code = static_cast<unsigned char>(key);
    if (code >= '0' && code <= '9')
        return short(code - '0');
    if (code >= 'a' && code <= 'z')
        return short(code - 'a' + 10);
    if (code >= 'A' && code <= 'Z')
        return short(code - 'A' + 10);
    return -1;
}

// The label needs room for two characters; an item out of range gets an empty string.
void hotkeyLabel(short item, char* label)
{
    if (item >= 0 && item < 10)
        label[0] = char('0' + item);
    else if (item >= 10 && item < hotkeyCount)
        label[0] = char('a' + item - 10);
    else
        label[0] = '\0';
    label[1] = '\0';
}
