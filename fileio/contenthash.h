#ifndef ZENTRAVOX_FILEIO_CONTENTHASH_H
#define ZENTRAVOX_FILEIO_CONTENTHASH_H

#include <cstddef>
#include <cstdint>

// A quick 64-bit hash of a stream of bytes, to tell whether a file still holds what was read from
// it or written to it. The value depends only on the bytes and their order, not on how they were
// cut into pieces. It guards against accidents, not against anyone who crafts a collision.
class ContentHash {
public:
    void add(const void* bytes, std::size_t length);
    std::uint64_t value() const;

private:
    static const std::size_t lanes = 4;
    static const std::size_t blockBytes = lanes * 8;

    void mixBlock(const unsigned char* block);

    // Four independent lanes, so that the words of a block are mixed side by side.
    std::uint64_t lane[lanes] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL,
                                 0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL};
    std::uint64_t total = 0;
    unsigned char pending[blockBytes] = {};
    std::size_t pendingLength = 0;
};

#endif
