#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "catalogue/hotkeyrules.h"

namespace {

// The label an item carries and the characters that reach it are one rule: every character
// that stands for an entry is that entry's label in either case, whatever the catalogue holds.
TEST(HotkeyRules, EachItemsLabelIsTheCharacterThatReachesIt)
{
    std::set<short> reached;
    for (int code = 0; code < 256; code++) {
        const short index = hotkeyIndex(char(code));
        if (index < 0)
            continue;
        ASSERT_LT(index, hotkeyCount) << "code " << code;
        char label[2];
        hotkeyLabel(index, label);
        EXPECT_EQ(std::string(label), std::string(1, char(std::tolower(code)))) << "code " << code;
        reached.insert(index);
    }
    EXPECT_EQ(reached.size(), std::size_t(hotkeyCount));
}

TEST(HotkeyRules, ItemsBeyondTheHotkeysHaveNoLabel)
{
    for (short item : {short(-1), hotkeyCount, short(hotkeyCount + 1), short(20479)}) {
        char label[2] = {'?', '?'};
        hotkeyLabel(item, label);
        EXPECT_STREQ(label, "") << "item " << item;
    }
}

} // namespace
