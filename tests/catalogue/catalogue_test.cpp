/*
 * Exercises the growable array of program entries and the string ownership inside a single entry.
 * The entry tests work on local objects, while the array tests drive the globals programs,
 * programCount and programCapacity directly. Appending follows a fixed order: ensureCapacity
 * first, then the setters on the element at programCount, then the raised count. Deleting shifts
 * entries by assignment and lowers the count, so elements past the count can still hold strings.
 * Comparing pointers as well as text tells a string that was moved or left alone from one that was
 * copied.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The catalogue is process-wide, so every test starts and ends with it unallocated.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { cleanupPrograms(); }
    void TearDown() override { cleanupPrograms(); }

    // A fatal assertion in this helper leaves only the helper, not the calling test, which then
    // goes on with the count unchanged.
    static void append(const std::string& name)
    {
        // Has to come before programs is indexed, because it may allocate the array or replace it
        // with a larger one.
        ASSERT_TRUE(ensureCapacity());
        ASSERT_LT(programCount, programCapacity);
        programs[programCount].setName(name.c_str());
        programs[programCount].setCommand(("run " + name).c_str());
        programs[programCount].setPath(("/dir/" + name).c_str());
        ++programCount;
    }

    // How the configuration manager deletes: shift the later entries down by assignment.
    static void deleteAt(short index)
    {
        for (short j = index; j < programCount - 1; ++j)
            programs[j] = programs[j + 1];
        --programCount;
    }

    // Building a std::string needs a non-null pointer, so this may be used only while the counted
    // entries have a name.
    static std::vector<std::string> names()
    {
        std::vector<std::string> result;
        for (short i = 0; i < programCount; ++i)
            result.push_back(programs[i].name);
        return result;
    }
};

void expectEntry(const ProgramEntry& entry, const char* name, const char* command, const char* path)
{
    ASSERT_NE(entry.name, nullptr);
    ASSERT_NE(entry.command, nullptr);
    ASSERT_NE(entry.path, nullptr);
    EXPECT_STREQ(entry.name, name);
    EXPECT_STREQ(entry.command, command);
    EXPECT_STREQ(entry.path, path);
}

TEST(ProgramEntryTest, StartsWithThreeNulls)
{
    ProgramEntry entry;
    EXPECT_EQ(entry.name, nullptr);
    EXPECT_EQ(entry.command, nullptr);
    EXPECT_EQ(entry.path, nullptr);
}

TEST(ProgramEntryTest, SettersCopyTheirArgument)
{
    char text[] = "Editor";
    ProgramEntry entry;
    entry.setName(text);
    entry.setCommand("");
    entry.setPath("C:\\EDIT");
    // Changing the caller's buffer afterwards shows whether the entry kept the pointer or took a
    // copy.
    text[0] = 'X';
    expectEntry(entry, "Editor", "", "C:\\EDIT");
    EXPECT_NE(entry.name, text);

    entry.setPath(nullptr);
    EXPECT_EQ(entry.path, nullptr);
}

TEST(ProgramEntryTest, SettingAFieldFromItselfKeepsTheText)
{
    ProgramEntry entry;
    entry.setName("Same");
    // The argument is the entry's own block, so a setter that released the old text before copying
    // would read freed memory here.
    entry.setName(entry.name);
    EXPECT_STREQ(entry.name, "Same");
}

TEST(ProgramEntryTest, AssignmentCopiesDeeply)
{
    ProgramEntry source;
    source.setName("Calc");
    source.setCommand("calc.exe");
    ProgramEntry target;
    // The target starts with a name to be replaced, a null command to be filled and a path to be
    // cleared, so the assignment meets the three transitions at once.
    target.setName("Old");
    target.setPath("old path");

    target = source;
    ASSERT_NE(target.name, nullptr);
    EXPECT_STREQ(target.name, "Calc");
    EXPECT_STREQ(target.command, "calc.exe");
    EXPECT_EQ(target.path, nullptr) << "a null path stays null, not empty";
    EXPECT_NE(target.name, source.name);
    EXPECT_NE(target.command, source.command);
}

TEST(ProgramEntryTest, SelfAssignmentLeavesStringsAlone)
{
    ProgramEntry entry;
    entry.setName("Self");
    entry.setCommand("self.exe");
    const char* name = entry.name;
    const char* command = entry.command;
    // Going through a reference makes the self-assignment without spelling it out, which compilers
    // may warn about.
    ProgramEntry& alias = entry;
    entry = alias;
    // Equal addresses show that the strings were not even reallocated; equal text alone would also
    // pass after a needless copy.
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.command, command);
    EXPECT_STREQ(entry.name, "Self");
    EXPECT_EQ(entry.path, nullptr);
}

TEST(ProgramEntryTest, CopyConstructionCopiesDeeply)
{
    ProgramEntry source;
    source.setName("N");
    source.setCommand("C");
    source.setPath("");
    ProgramEntry copy(source);
    expectEntry(copy, "N", "C", "");
    EXPECT_NE(copy.name, source.name);
    EXPECT_NE(copy.path, source.path);
}

TEST_F(CatalogueTest, InitAllocatesTenEmptyElements)
{
    initPrograms();
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programCapacity, INITIAL_CAPACITY);
    EXPECT_EQ(programCount, 0);
    for (short i = 0; i < programCapacity; ++i)
        EXPECT_EQ(programs[i].name, nullptr);
}

TEST_F(CatalogueTest, InitOnAnAllocatedCatalogueDoesNothing)
{
    append("a");
    append("b");
    ProgramEntry* before = programs;
    initPrograms();
    EXPECT_EQ(programs, before);
    EXPECT_EQ(programCount, 2);
    EXPECT_EQ(programCapacity, 10);
}

TEST_F(CatalogueTest, AppendToUnallocatedAllocatesTen)
{
    ASSERT_EQ(programs, nullptr);
    append("first");
    EXPECT_EQ(programCapacity, 10);
    EXPECT_EQ(programCount, 1);
    expectEntry(programs[0], "first", "run first", "/dir/first");
}

TEST_F(CatalogueTest, EleventhAppendDoublesAndMovesTheEntries)
{
    for (int i = 0; i < 10; ++i)
        append("e" + std::to_string(i));
    ASSERT_EQ(programCapacity, 10);
    // The addresses are taken before the array grows, to be compared with those in the new array.
    std::vector<const char*> oldNames;
    for (short i = 0; i < 10; ++i)
        oldNames.push_back(programs[i].name);

    append("e10");
    EXPECT_EQ(programCapacity, 20);
    ASSERT_EQ(programCount, 11);
    for (short i = 0; i < 10; ++i) {
        std::string name = "e" + std::to_string(i);
        expectEntry(programs[i], name.c_str(), ("run " + name).c_str(), ("/dir/" + name).c_str());
        EXPECT_EQ(programs[i].name, oldNames[size_t(i)]) << "moved with its own block, not copied";
    }
    // Starts at 11 because element 10 holds the new entry e10.
    for (short i = 11; i < programCapacity; ++i)
        EXPECT_EQ(programs[i].name, nullptr);
}

TEST_F(CatalogueTest, CapacitiesDoubleUpToTheLimit)
{
    std::vector<short> capacities;
    // Raises the count without filling the elements, since only the capacity matters here. It
    // grows when the count reaches it, from 10 through eleven doublings to 20480, and the next
    // call returns false.
    while (ensureCapacity()) {
        if (capacities.empty() || capacities.back() != programCapacity)
            capacities.push_back(programCapacity);
        ++programCount;
    }
    EXPECT_EQ(capacities,
              (std::vector<short>{10, 20, 40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480}));
    EXPECT_EQ(programCount, maxProgramCapacity);
    EXPECT_EQ(programCapacity, maxProgramCapacity);
}

TEST_F(CatalogueTest, AppendAtTheLimitIsRefused)
{
    resizePrograms(maxProgramCapacity);
    for (int i = 0; i < maxProgramCapacity; ++i)
        append(std::to_string(i));
    ProgramEntry* before = programs;
    EXPECT_FALSE(ensureCapacity());
    EXPECT_FALSE(ensureCapacity());
    EXPECT_EQ(programs, before);
    EXPECT_EQ(programCount, maxProgramCapacity);
    EXPECT_EQ(programCapacity, maxProgramCapacity);
    EXPECT_STREQ(programs[maxProgramCapacity - 1].name, "20479");
}

TEST_F(CatalogueTest, GrowthOffTheDoublingPathStopsAtTheLimit)
{
    // Doubling 15000 would give 30000, which is above the limit of 20480, so the new capacity is
    // cut to the limit instead of the growth being refused.
    resizePrograms(15000);
    programCount = 15000;
    EXPECT_TRUE(ensureCapacity());
    EXPECT_EQ(programCapacity, maxProgramCapacity);
    programCount = maxProgramCapacity;
    EXPECT_FALSE(ensureCapacity());
    programCount = 0;
}

TEST_F(CatalogueTest, ResizeNeverShrinks)
{
    append("a");
    ProgramEntry* before = programs;
    // The request equal to the current capacity, the smaller one, zero and the negative one must
    // all leave the array where it is.
    for (short capacity : {short(10), short(5), short(0), short(-3)}) {
        resizePrograms(capacity);
        EXPECT_EQ(programs, before);
        EXPECT_EQ(programCapacity, 10);
        EXPECT_EQ(programCount, 1);
    }
}

TEST_F(CatalogueTest, ResizeDropsSpareElements)
{
    append("a");
    append("b");
    // With two entries the shifting loop does not run for index 1, so element 1 keeps its strings
    // although it no longer counts.
    deleteAt(1);
    ASSERT_STREQ(programs[1].name, "b") << "the spare element keeps its copy";
    // Only the elements below programCount are carried over, so the left-over "b" is gone from the
    // new array.
    resizePrograms(30);
    EXPECT_EQ(programCapacity, 30);
    ASSERT_EQ(programCount, 1);
    expectEntry(programs[0], "a", "run a", "/dir/a");
    EXPECT_EQ(programs[1].name, nullptr);
}

TEST_F(CatalogueTest, ResizeOfAnUnallocatedCatalogueAllocates)
{
    resizePrograms(4);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programCapacity, 4);
    EXPECT_EQ(programCount, 0);
}

TEST_F(CatalogueTest, DeletingTheLastEntryOnlyLowersTheCount)
{
    append("a");
    append("b");
    const char* kept = programs[0].name;
    deleteAt(1);
    EXPECT_EQ(programCount, 1);
    EXPECT_EQ(programs[0].name, kept);
}

TEST_F(CatalogueTest, DeletingTheFirstOfThreeShiftsAndLeavesASpareCopy)
{
    append("a");
    append("b");
    append("c");
    // Copies b over a and c over b, then lowers the count to 2. Element 2 is not touched, so c now
    // exists twice.
    deleteAt(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c"}));
    expectEntry(programs[2], "c", "run c", "/dir/c");
    EXPECT_NE(programs[2].name, programs[1].name) << "each element owns its strings";
    EXPECT_NE(programs[2].command, programs[1].command);

    // Reuses the spare element 2. Had the two copies of c shared their strings, setting the new
    // ones would have damaged element 1.
    append("d");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "d"}));
    expectEntry(programs[1], "c", "run c", "/dir/c");
    expectEntry(programs[2], "d", "run d", "/dir/d");
}

TEST_F(CatalogueTest, CleanupTwiceIsHarmless)
{
    append("a");
    cleanupPrograms();
    cleanupPrograms();
    EXPECT_EQ(programs, nullptr);
    EXPECT_EQ(programCount, 0);
    EXPECT_EQ(programCapacity, 0);
    // An array that was cleaned up is in the same state as one never allocated, so appending
    // starts again with ten elements.
    append("again");
    EXPECT_EQ(programCapacity, 10);
}

} // namespace
