#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "launcher/hotkeys.h"
#include "launcher/tprogramlistbox.h"
#include "launcher/launcherharness.h"

namespace {

const std::string longName = "A name far too long for any column of either catalogue list";

// Forty entries "Program 0" .. "Program 39", with a few names changed to show the edge cases.
class ProgramListCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        setCatalogue(numberedEntries(40));
        programs[1].setName("");
        programs[2].setName(nullptr);
        programs[5].setName(longName.c_str());
        programs[37].setName(longName.c_str());
    }
    void TearDown() override { cleanupPrograms(); }
};

struct TextCase {
    short item;
    short maxLen;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << "item " << c.item << ", maxLen " << c.maxLen;
}

class ProgramListText : public ProgramListCatalogue,
                        public ::testing::WithParamInterface<TextCase> {};

TEST_P(ProgramListText, IsThePrefixedNameCutToMaxLen)
{
    const TextCase& c = GetParam();
    TProgramListBox list(TRect(0, 0, 75, 19), nullptr);
    // The bytes past maxLen belong to the caller and must stay as they were.
    char buffer[80];
    std::memset(buffer, 'X', sizeof buffer);
    list.getText(buffer, c.item, c.maxLen);
    EXPECT_EQ(std::string(buffer), c.expected);
    for (size_t i = size_t(c.maxLen); i < sizeof buffer; i++)
        ASSERT_EQ(buffer[i], 'X') << "byte " << i << " written";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Items, ProgramListText,
    ::testing::Values(
        // The launcher's column width.
        TextCase {0, 38, "0) Program 0"}, TextCase {9, 38, "9) Program 9"},
        TextCase {10, 38, "a) Program 10"}, TextCase {35, 38, "z) Program 35"},
        TextCase {36, 38, "Program 36"}, TextCase {39, 38, "Program 39"},
        TextCase {1, 38, "1) "},                          // empty name: the prefix alone
        TextCase {2, 38, ""},                             // null name
        TextCase {5, 38, "5) " + longName.substr(0, 34)},
        TextCase {37, 38, longName.substr(0, 37)},       // no prefix, the whole width
        // The configuration manager's column width.
        TextCase {5, 32, "5) " + longName.substr(0, 28)},
        // Stale ranges: items the catalogue no longer has.
        TextCase {40, 38, ""}, TextCase {300, 38, ""}, TextCase {-1, 38, ""},
        // The prefix needs room for itself and one character more.
        TextCase {0, 6, "0) Pr"}, TextCase {0, 5, "0) P"}, TextCase {0, 4, "Pro"},
        TextCase {0, 2, "P"}, TextCase {0, 1, ""}, TextCase {36, 1, ""},
        TextCase {1, 4, ""}));
// clang-format on

struct CursorCase {
    const char* what;
    short focused;
    TPoint cursor;
};

void PrintTo(const CursorCase& c, std::ostream* os)
{
    *os << c.what;
}

class ProgramListCursor : public ProgramListCatalogue,
                          public ::testing::WithParamInterface<CursorCase> {};

// A screen reader reads from the cursor: it must stand on the focused entry's name, past the
// hotkey, in whichever column and page the entry is shown.
TEST_P(ProgramListCursor, StandsOnTheFocusedName)
{
    const CursorCase& c = GetParam();
    TProgramListBox list(TRect(0, 0, 75, 19), nullptr);
    list.focusItem(c.focused);
    list.draw();
    EXPECT_EQ(list.cursor.x, c.cursor.x);
    EXPECT_EQ(list.cursor.y, c.cursor.y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Items, ProgramListCursor,
    ::testing::Values(
        // Columns of 75 / 2 + 1 = 38 cells, 19 rows; "a) " is three cells.
        CursorCase {"first entry", 0, {4, 0}},
        CursorCase {"entry with an empty name", 1, {4, 1}},
        CursorCase {"last of the first column", 18, {4, 18}},
        CursorCase {"top of the second column", 19, {42, 0}},
        CursorCase {"entry without a hotkey", 36, {39, 17}},
        CursorCase {"last entry, on the next page", 39, {39, 1}}));
// clang-format on

TEST_F(ProgramListCatalogue, ListHasTwoColumnsOverTheWholeCatalogue)
{
    TScrollBar bar(TRect(75, 0, 76, 19));
    TProgramListBox list(TRect(0, 0, 75, 19), &bar);
    EXPECT_EQ(list.numCols, 2);
    EXPECT_EQ(list.range, 40);
    EXPECT_EQ(list.vScrollBar, &bar);
    EXPECT_EQ(list.hScrollBar, nullptr);
    EXPECT_EQ(list.list(), nullptr);
}

struct HotkeyCase {
    short catalogueSize;
    char key;
    short expected;
};

std::ostream& operator<<(std::ostream& out, const HotkeyCase& c)
{
    return out << "key code " << int(static_cast<unsigned char>(c.key)) << " with "
               << c.catalogueSize << " entries";
}

class HotkeyLookup : public ::testing::TestWithParam<HotkeyCase> {
protected:
    void TearDown() override { cleanupPrograms(); }
};

TEST_P(HotkeyLookup, FindsTheEntryCarryingTheKey)
{
    const HotkeyCase& c = GetParam();
    setCatalogue(numberedEntries(c.catalogueSize));
    EXPECT_EQ(findProgramByHotkey(c.key), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyLookup,
    ::testing::Values(
        HotkeyCase {0, '0', -1}, HotkeyCase {0, 'a', -1},
        HotkeyCase {5, '0', 0}, HotkeyCase {5, '4', 4}, HotkeyCase {5, '5', -1},
        HotkeyCase {5, '9', -1}, HotkeyCase {5, 'a', -1},
        HotkeyCase {12, '9', 9}, HotkeyCase {12, 'a', 10}, HotkeyCase {12, 'A', 10},
        HotkeyCase {12, 'b', 11}, HotkeyCase {12, 'B', 11}, HotkeyCase {12, 'c', -1},
        HotkeyCase {12, 'C', -1},
        HotkeyCase {40, 'z', 35}, HotkeyCase {40, 'Z', 35},
        // The neighbours of the three ranges.
        HotkeyCase {40, '/', -1}, HotkeyCase {40, ':', -1}, HotkeyCase {40, '@', -1},
        HotkeyCase {40, '[', -1}, HotkeyCase {40, '`', -1}, HotkeyCase {40, '{', -1},
        // No character: Alt combinations and function keys.
        HotkeyCase {40, '\0', -1}, HotkeyCase {40, ' ', -1},
        // Bytes from 128 up, letters of the code page among them.
        HotkeyCase {40, char(0x80), -1}, HotkeyCase {40, char(0xE1), -1},
        HotkeyCase {40, char(0xFF), -1}));
// clang-format on

TEST(HotkeyRange, OnlyDigitsAndLettersReachTheFirst36Entries)
{
    setCatalogue(numberedEntries(40));
    std::set<short> reached;
    for (int code = 0; code < 256; code++) {
        short index = findProgramByHotkey(char(code));
        if (index < 0)
            continue;
        EXPECT_LT(index, hotkeyCount) << "code " << code;
        EXPECT_TRUE(std::isalnum(code)) << "code " << code;
        reached.insert(index);
    }
    EXPECT_EQ(reached.size(), size_t(hotkeyCount));
    cleanupPrograms();
}

} // namespace
