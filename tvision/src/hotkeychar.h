#ifndef TVISION_SRC_HOTKEYCHAR_H
#define TVISION_SRC_HOTKEYCHAR_H

#include <cctype>

#include <tvision/tstringview.h>

// The character after the first '~' of a control's title, in upper case; 0 when there is none.
inline char hotKeyChar(TStringView title) noexcept
{
    for (size_t i = 0; i + 1 < title.size(); i++)
        if (title[i] == '~')
            return char(std::toupper(static_cast<unsigned char>(title[i + 1])));
    return 0;
}

#endif
