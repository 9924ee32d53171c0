// The hash that tells whether launcher.cfg still holds what was read or written: the reader and
// the writer cut the same bytes into different pieces, and must still agree.
#include "fileio/contenthash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::uint64_t hashInPieces(const std::string& bytes, size_t first, size_t second)
{
    ContentHash hash;
    hash.add(bytes.data(), first);
    hash.add(bytes.data() + first, second - first);
    hash.add(bytes.data() + second, bytes.size() - second);
    return hash.value();
}

TEST(ContentHashTest, PiecesDoNotMatter)
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += char('a' + i % 26);
    const std::uint64_t whole = hashInPieces(bytes, 0, 0);
    for (size_t first = 0; first <= bytes.size(); ++first)
        for (size_t second = first; second <= bytes.size(); second += 7)
            ASSERT_EQ(hashInPieces(bytes, first, second), whole) << first << ", " << second;
}

// A byte changed anywhere, a byte more or less, a NUL added: each gives another value.
TEST(ContentHashTest, OtherBytesGiveAnotherValue)
{
    const std::string bytes(100, 'x');
    const std::uint64_t original = hashInPieces(bytes, 0, 0);
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = 'y';
        EXPECT_NE(hashInPieces(changed, 0, 0), original) << "byte " << at;
    }
    EXPECT_NE(hashInPieces(bytes + "x", 0, 0), original);
    EXPECT_NE(hashInPieces(bytes.substr(1), 0, 0), original);
    EXPECT_NE(hashInPieces(bytes + std::string(1, '\0'), 0, 0), original);
}

} // namespace
