#include <tvision/util.h>

#include <tvision/tkeys.h>

#include <cstdint>
#include <cstring>

#include "ttextmodel.h"

namespace {

// The scan codes of the letter keys, in the order of the rows of a PC keyboard.
const char altLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
const uchar firstLetterScan = 0x10;
const char altDigits[] = "1234567890";
const uchar firstDigitScan = 0x78;

char upper(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool eightAscii(const char* p) noexcept
{
    uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    return (eight & 0x8080808080808080u) == 0;
}

int textWidth(TStringView s, bool skipTildes) noexcept
{
    int cells = 0;
    size_t i = 0;
    while (i < s.size()) {
        // An ASCII byte is one cell, as itself or (a control) as U+FFFD: no need to decode it,
        // and without tildes to skip, eight of them are counted at a time.
        if (!skipTildes && i + 8 <= s.size() && eightAscii(s.data() + i)) {
            cells += 8;
            i += 8;
            continue;
        }
        if (static_cast<uchar>(s[i]) < 0x80) {
            if (!(skipTildes && s[i] == '~'))
                ++cells;
            ++i;
            continue;
        }
        ttextmodel::Char c = ttextmodel::decode(s.data() + i, s.size() - i);
        // A combining mark joins the character before it; with none before, it has a cell.
        cells += c.width == 0 && cells == 0 ? 1 : c.width;
        i += c.bytes;
    }
    return cells;
}

} // namespace

int cstrlen(TStringView s) noexcept
{
    return textWidth(s, true);
}

int strwidth(TStringView s) noexcept
{
    return textWidth(s, false);
}

ushort getAltCode(char c) noexcept
{
    if (c == 0)
        return 0;
    c = upper(c);
    for (size_t i = 0; i < sizeof(altLetters) - 1; ++i)
        if (altLetters[i] == c)
            return ushort((firstLetterScan + i) << 8);
    for (size_t i = 0; i < sizeof(altDigits) - 1; ++i)
        if (altDigits[i] == c)
            return ushort((firstDigitScan + i) << 8);
    return 0;
}

char getAltChar(ushort keyCode) noexcept
{
    if ((keyCode & 0xFF) != 0)
        return 0;
    uchar scan = uchar(keyCode >> 8);
    if (scan >= firstLetterScan && scan < firstLetterScan + sizeof(altLetters) - 1)
        return altLetters[scan - firstLetterScan];
    if (scan >= firstDigitScan && scan < firstDigitScan + sizeof(altDigits) - 1)
        return altDigits[scan - firstDigitScan];
    return 0;
}

ushort ctrlToArrow(ushort keyCode) noexcept
{
    static const ushort ctrlCodes[] = {
        kbCtrlS, kbCtrlD, kbCtrlE, kbCtrlX, kbCtrlA, kbCtrlF,
        kbCtrlG, kbCtrlV, kbCtrlR, kbCtrlC, kbCtrlH,
    };
    static const ushort arrowCodes[] = {
        kbLeft, kbRight, kbUp, kbDown, kbHome, kbEnd, kbDel, kbIns, kbPgUp, kbPgDn, kbBack,
    };
    // Only the character code counts: a terminal may report Ctrl-S without its scan code.
    uchar charCode = uchar(keyCode & 0xFF);
    if (charCode == 0)
        return keyCode;
    for (size_t i = 0; i < sizeof(ctrlCodes) / sizeof(ctrlCodes[0]); ++i)
        if (charCode == (ctrlCodes[i] & 0xFF))
            return arrowCodes[i];
    return keyCode;
}

char* newStr(TStringView s) noexcept
{
    if (s.data() == nullptr)
        return nullptr;
    char* copy = new char[s.size() + 1];
    std::memcpy(copy, s.data(), s.size());
    copy[s.size()] = '\0';
    return copy;
}
