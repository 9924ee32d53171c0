#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/tlinecollection.h"

namespace {

std::string lineAt(TLineCollection& lines, ccIndex i)
{
    return static_cast<const char*>(lines.at(i));
}

// Copies of many lengths, enough to fill several blocks and to need one larger than any block:
// each comes back whole and NUL-terminated, whatever happened to the source afterwards. The
// sanitizer build sees any copy that runs past its block.
TEST(LineCollection, KeepsCopiesWholeAcrossItsBlocks)
{
    TLineCollection* lines = new TLineCollection(5, 5);
    std::string source;
    std::vector<std::string> expected;
    for (int i = 0; i < 6000; ++i) {
        source.assign(size_t(i % 257), char('a' + i % 26));
        expected.push_back(source);
        lines->insertCopy(source.data(), source.size());
        source.assign(source.size(), '#');
    }
    const std::string huge(300 * 1024, 'h');
    lines->insertCopy(huge.data(), huge.size());
    expected.push_back(huge);
    const char withNul[] = "ab\0cd";
    lines->insertCopy(withNul, 2);
    expected.push_back("ab");

    ASSERT_EQ(lines->getCount(), ccIndex(expected.size()));
    for (ccIndex i = 0; i < lines->getCount(); ++i)
        ASSERT_EQ(lineAt(*lines, i), expected[size_t(i)]) << "line " << i;
    TObject::destroy(lines);
}

// A new[] string inserted the framework's way is still the collection's to free (the sanitizer
// build sees a leak or a wrong delete); freeing a copied line leaves its neighbours intact.
TEST(LineCollection, FreesInsertedStringsAndCopiesAlike)
{
    TLineCollection* lines = new TLineCollection(5, 5);
    lines->insertCopy("first", 5);
    lines->insert(newStr("inserted"));
    lines->insertCopy("third", 5);
    lines->atFree(0);
    lines->atFree(0);
    ASSERT_EQ(lines->getCount(), 1);
    EXPECT_EQ(lineAt(*lines, 0), "third");
    lines->insert(newStr("kept until the end"));
    TObject::destroy(lines);
}

} // namespace
