#include "fileio/contenthash.h"

#include <algorithm>
#include <cstring>

namespace {

const std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;

std::uint64_t wordAt(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t rotateLeft(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

// splitmix64's finaliser: every bit of the input reaches every bit of the result.
std::uint64_t finalMix(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

} // namespace

void ContentHash::mixBlock(const unsigned char* block)
{
    for (std::size_t i = 0; i < lanes; ++i)
        lane[i] = rotateLeft(lane[i] ^ wordAt(block + 8 * i), 31) * multiplier;
}

// Whole blocks are mixed straight from the input; the bytes of a block cut between two calls
// wait in pending, so that the pieces do not matter.
void ContentHash::add(const void* data, std::size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    total += length;
    if (pendingLength > 0) {
        std::size_t fill = std::min(blockBytes - pendingLength, length);
        std::memcpy(pending + pendingLength, bytes, fill);
        pendingLength += fill;
        bytes += fill;
        length -= fill;
        if (pendingLength < blockBytes)
            return;
        mixBlock(pending);
        pendingLength = 0;
    }
    for (; length >= blockBytes; bytes += blockBytes, length -= blockBytes)
        mixBlock(bytes);
    std::memcpy(pending, bytes, length);
    pendingLength = length;
}

std::uint64_t ContentHash::value() const
{
    ContentHash last = *this;
    std::memset(last.pending + pendingLength, 0, blockBytes - pendingLength);
    last.mixBlock(last.pending);
    std::uint64_t result = finalMix(total);
    for (std::uint64_t each : last.lane)
        result = finalMix(result ^ each);
    return result;
}
