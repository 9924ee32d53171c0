/*
 * Keeps a palette as its own heap array, with the length in byte 0 and the entries from index 1
 * on; copies are deep.
 */
#include <tvision/tpalette.h>

#include <cstring>

TPalette::TPalette(const char* d, ushort len) noexcept : data(new uchar[len + 1])
{
    data[0] = uchar(len);
    if (d != nullptr && len != 0)
        std::memcpy(data + 1, d, len);
}

TPalette::TPalette(const TPalette& tp) noexcept : data(new uchar[tp.data[0] + 1])
{
    std::memcpy(data, tp.data, tp.data[0] + 1);
}

TPalette::~TPalette()
{
    delete[] data;
}

TPalette& TPalette::operator=(const TPalette& tp) noexcept
{
    if (this != &tp) {
        uchar* copy = new uchar[tp.data[0] + 1];
        std::memcpy(copy, tp.data, tp.data[0] + 1);
        delete[] data;
        data = copy;
    }
    return *this;
}

// The caller keeps index within 0 to data[0].
uchar& TPalette::operator[](int index) const noexcept
{
    return data[index];
}
