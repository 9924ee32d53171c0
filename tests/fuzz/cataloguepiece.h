#ifndef ZENTRAVOX_TESTS_FUZZ_CATALOGUEPIECE_H
#define ZENTRAVOX_TESTS_FUZZ_CATALOGUEPIECE_H

#include <cstddef>
#include <string>

#include "catalogue/cataloguefile.h"

// The piece of data from offset that one read of a launcher.cfg line takes: up to and with its
// newline, or maxLineLength - 1 bytes, whichever comes first. The models of the catalogue's
// harnesses share it.
inline size_t pieceLength(const std::string& data, size_t offset)
{
    size_t end = offset;
    while (end < data.size() && end - offset < size_t(maxLineLength - 1)) {
        if (data[end++] == '\n')
            break;
    }
    return end - offset;
}

#endif
