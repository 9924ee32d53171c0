#ifndef TVISION_TPALETTE_H
#define TVISION_TPALETTE_H

#include <tvision/ttypes.h>

// A palette: data[0] holds the number of entries, data[1..] the entries.
class TPalette {
public:
    TPalette(const char* d, ushort len) noexcept;
    TPalette(const TPalette& tp) noexcept;
    ~TPalette();
    TPalette& operator=(const TPalette& tp) noexcept;
    uchar& operator[](int index) const noexcept;

    uchar* data;
};

#endif
