/*
 * Tests the library's value classes and containers without a screen: collections, command sets,
 * palettes and rectangles. The collection tests go through small subclasses that expose the
 * protected limit, record which items are freed, count moves of the storage or collect errors.
 * Ownership is the thread running through them: an owning collection frees its items through the
 * virtual freeItem, while one told to keep its items may hold stack or static objects. The command
 * tests that go through TView change state shared by the whole program and put it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tvision/tv.h>

namespace {

// A collection of ints that counts what it frees and shows its growth.
class IntCollection : public TNSCollection {
public:
    // The vector, when given, is written to until the collection is gone, so it must outlive it;
    // the tests declare it first.
    IntCollection(ccIndex aLimit, ccIndex aDelta, std::vector<int>* freedItems = nullptr)
        : TNSCollection(aLimit, aDelta), freed(freedItems)
    {
    }
    // Deleted (not destroyed), a collection frees its items only when its own class asks.
    ~IntCollection() override
    {
        // This has to happen here: once the base destructor runs, the object is no longer an
        // IntCollection and a virtual call would miss the freeItem below. If the items have been
        // freed already, the collection is empty and nothing is freed twice.
        if (shouldDelete)
            freeAll();
    }
    ccIndex currentLimit() const { return limit; }
    // For collections of borrowed items, or with one item in several slots, which must not be
    // deleted.
    void keepItems() { shouldDelete = False; }

private:
    void freeItem(void* item) override
    {
        // The value is noted before the delete, as it cannot be read afterwards. With a vector
        // given, items must not be null.
        if (freed != nullptr)
            freed->push_back(*static_cast<int*>(item));
        // Items must come from new int, unless they are taken out or kept before the collection
        // goes.
        delete static_cast<int*>(item);
    }
    std::vector<int>* freed;
};

int valueAt(TNSCollection& c, ccIndex i)
{
    return *static_cast<int*>(c.at(i));
}

TEST(Collection, GrowsByDeltaFromItsLimit)
{
    IntCollection c(2, 3);
    EXPECT_EQ(c.currentLimit(), 2);
    // The limit after each insert: 2 holds items 0 and 1, item 2 raises it to 5, and item 5 raises
    // it to 8.
    const ccIndex expectedLimits[] = {2, 2, 5, 5, 5, 8};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(c.insert(new int(i)), i);
        EXPECT_EQ(c.currentLimit(), expectedLimits[i]) << "after item " << i;
    }
    EXPECT_EQ(c.getCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(valueAt(c, i), i);
}

TEST(Collection, InsertsRemovesAndPutsInPlace)
{
    IntCollection c(0, 4);
    for (int i : {10, 20, 30})
        c.insert(new int(i));
    c.atInsert(1, new int(15));
    // An index equal to the count is allowed and appends. The items are now 10, 15, 20, 30, 40.
    c.atInsert(4, new int(40));
    EXPECT_EQ(c.getCount(), 5);
    EXPECT_EQ(valueAt(c, 0), 10);
    EXPECT_EQ(valueAt(c, 1), 15);
    EXPECT_EQ(valueAt(c, 4), 40);

    void* fifteen = c.at(1);
    // remove() takes the pointer out without freeing it, so the test deletes the item. Those
    // behind it move down, which brings 20 to index 1.
    c.remove(fifteen);
    delete static_cast<int*>(fifteen);
    EXPECT_EQ(valueAt(c, 1), 20);
    EXPECT_EQ(c.indexOf(fifteen), -1);

    // atPut() overwrites the slot without freeing what was there, so the old pointer is fetched
    // first.
    void* old = c.at(0);
    c.atPut(0, new int(5));
    delete static_cast<int*>(old);
    EXPECT_EQ(valueAt(c, 0), 5);
    EXPECT_EQ(c.indexOf(c.at(3)), 3);
}

TEST(Collection, FreesItsItemsThroughFreeItemOnlyWhenItOwnsThem)
{
    std::vector<int> freed;
    IntCollection* owning = new IntCollection(4, 4, &freed);
    for (int i : {1, 2, 3})
        owning->insert(new int(i));
    // Frees the item at index 1, whose value is 2. The destroy that follows frees the remaining 1
    // and 3, in order and once each.
    owning->atFree(1);
    EXPECT_EQ(freed, (std::vector<int>{2}));
    TObject::destroy(owning);
    EXPECT_EQ(freed, (std::vector<int>{2, 1, 3}));

    freed.clear();
    // On the stack: a collection that freed these would delete memory that never came from new.
    int kept[2] = {7, 8};
    IntCollection* borrowing = new IntCollection(4, 4, &freed);
    borrowing->keepItems();
    borrowing->insert(&kept[0]);
    borrowing->insert(&kept[1]);
    TObject::destroy(borrowing);
    EXPECT_TRUE(freed.empty());
}

TEST(Collection, FreeAllAndRemoveAllEmptyIt)
{
    std::vector<int> freed;
    IntCollection c(4, 4, &freed);
    for (int i : {1, 2})
        c.insert(new int(i));
    c.freeAll();
    EXPECT_EQ(c.getCount(), 0);
    EXPECT_EQ(freed, (std::vector<int>{1, 2}));
    int local = 3;
    c.insert(&local);
    // Must come before the end of the test: otherwise the destructor would delete the address of a
    // local. The freed list stays at 2 entries, as removeAll() frees nothing.
    c.removeAll();
    EXPECT_EQ(c.getCount(), 0);
    EXPECT_EQ(freed.size(), 2u);
}

TEST(Collection, PackDropsNullItems)
{
    // No vector is passed, because freeItem would read through a null item to record its value.
    IntCollection c(4, 4);
    c.insert(nullptr);
    c.insert(new int(1));
    c.insert(nullptr);
    c.insert(new int(2));
    c.pack();
    // ASSERT stops the test here on a wrong count, before valueAt could use an index out of range.
    ASSERT_EQ(c.getCount(), 2);
    EXPECT_EQ(valueAt(c, 0), 1);
    EXPECT_EQ(valueAt(c, 1), 2);
}

Boolean isEven(void* item, void*)
{
    return *static_cast<int*>(item) % 2 == 0;
}

// forEach passes its second argument through to each call, here the running sum.
void addTo(void* item, void* sum)
{
    *static_cast<int*>(sum) += *static_cast<int*>(item);
}

TEST(Collection, IteratesInOrder)
{
    IntCollection c(4, 4);
    for (int i : {1, 2, 3, 4, 5})
        c.insert(new int(i));
    EXPECT_EQ(*static_cast<int*>(c.firstThat(isEven, nullptr)), 2);
    // lastThat finds the match nearest the end, 4, where firstThat gave 2. With no match the
    // result is null, so these dereferences rely on the list holding even numbers.
    EXPECT_EQ(*static_cast<int*>(c.lastThat(isEven, nullptr)), 4);
    int sum = 0;
    c.forEach(addTo, &sum);
    EXPECT_EQ(sum, 15);
    IntCollection empty(0, 1);
    EXPECT_EQ(empty.firstThat(isEven, nullptr), nullptr);
}

// The limit is held between the count and maxCollectionSize: asking for 1 with 2 items gives 2,
// and asking for 100 over the maximum gives the maximum.
TEST(Collection, SetLimitNeverDropsItemsOrPassesTheMaximum)
{
    IntCollection c(10, 0);
    c.insert(new int(1));
    c.insert(new int(2));
    c.setLimit(1);
    EXPECT_EQ(c.currentLimit(), 2);
    c.setLimit(maxCollectionSize + 100);
    EXPECT_EQ(c.currentLimit(), maxCollectionSize);
    EXPECT_EQ(valueAt(c, 1), 2);
}

// What limit reads after a sequence of growths and explicit limits, with every item kept in
// order: the spare storage behind the limit must never show through.
TEST(Collection, LimitKeepsItsMeaningWhateverStorageIsBehindIt)
{
    // An explicitLimit of -1 means that setLimit is not called.
    struct Case {
        const char* name;
        ccIndex initialLimit, delta, inserted, explicitLimit, insertedAfter, expectedLimit;
    };
    // In the sixth case 10 items are followed by a limit of 100 and 95 more items, 105 in all.
    // Steps of 3 from 100 go to 103 and then 106, the first that holds them. In the fourth, a
    // limit cut to 12 is full, so one more item gives 12 + 5 = 17.
    const Case cases[] = {
        {"growth by delta only", 5, 5, 23, -1, 0, 25},
        {"a limit set above the count", 5, 5, 12, 40, 0, 40},
        {"a shrink above the count", 5, 5, 12, 13, 0, 13},
        {"a shrink to the count, then growth by delta", 5, 5, 12, 12, 1, 17},
        {"a shrink below the count stops at the count", 0, 7, 30, 3, 0, 30},
        {"growth after a large explicit limit", 0, 3, 10, 100, 95, 106},
        {"a zero delta stops at the limit", 4, 0, 4, -1, 0, 4},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        IntCollection c(t.initialLimit, t.delta);
        // The values count up over both loops, so each item must equal its index whatever moves
        // took place between.
        int next = 0;
        for (ccIndex i = 0; i < t.inserted; ++i)
            c.insert(new int(next++));
        if (t.explicitLimit >= 0)
            c.setLimit(t.explicitLimit);
        for (ccIndex i = 0; i < t.insertedAfter; ++i)
            c.insert(new int(next++));
        EXPECT_EQ(c.currentLimit(), t.expectedLimit);
        ASSERT_EQ(c.getCount(), next);
        for (int i = 0; i < next; ++i)
            ASSERT_EQ(valueAt(c, i), i);
    }
}

// A collection that notes each time its items move to new storage.
class MoveCountingCollection : public IntCollection {
public:
    MoveCountingCollection(ccIndex aLimit, ccIndex aDelta) : IntCollection(aLimit, aDelta)
    {
        // The test puts one static int into all the slots, so the items must not be freed.
        keepItems();
    }
    // Compares the address of the item array before and after the insert; a changed address counts
    // as a move. The storage made by the constructor is not counted.
    void insertWatched(void* item)
    {
        void** before = items;
        insert(item);
        if (items != before)
            ++moves;
    }
    int moves = 0;
};

TEST(Collection, FillingByASmallDeltaMovesTheItemsOnlyLogarithmicallyOften)
{
    static int item = 0;
    MoveCountingCollection c(5, 5);
    // Doubling from 5 passes 20,000 after 12 moves, more than 3,275 steps of 5 reach, so the bound
    // of 16 below leaves some room.
    for (ccIndex i = 0; i < maxCollectionSize; ++i)
        c.insertWatched(&item);
    EXPECT_EQ(c.getCount(), maxCollectionSize);
    EXPECT_EQ(c.currentLimit(), maxCollectionSize);
    // One move per growth by delta would be 3,275 moves, each a copy of every item.
    EXPECT_LE(c.moves, 16);
}

TEST(Collection, InsertsAndFreesAcrossGrowthBoundaries)
{
    std::vector<int> freed;
    IntCollection c(2, 2, &freed);
    for (int i : {1, 3, 5})
        c.insert(new int(i));
    c.atInsert(1, new int(2)); // fills the grown limit of 4
    c.atInsert(3, new int(4)); // grows again, in the middle
    c.atInsert(0, new int(0));
    EXPECT_EQ(c.currentLimit(), 6);
    ASSERT_EQ(c.getCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(valueAt(c, i), i);
    // The higher index goes first, so that removing item 0 does not shift the other target.
    c.atFree(5);
    c.atFree(0);
    EXPECT_EQ(freed, (std::vector<int>{5, 0}));
    // Freeing items does not lower the limit. It is then cut to the count of 4, so the next insert
    // has to grow by 2, back to 6.
    EXPECT_EQ(c.currentLimit(), 6);
    c.setLimit(c.getCount());
    c.insert(new int(9));
    EXPECT_EQ(c.currentLimit(), 6);
    EXPECT_EQ(valueAt(c, 0), 1);
    EXPECT_EQ(valueAt(c, 4), 9);
}

TEST(Collection, HoldsUpToTheMaximumAndEndsTheProgramBeyond)
{
    static int item = 0;
    IntCollection* c = new IntCollection(0, 1000);
    c->keepItems();
    for (ccIndex i = 0; i < maxCollectionSize; ++i)
        c->insert(&item);
    EXPECT_EQ(c->getCount(), maxCollectionSize);
    // The statement runs in a child process, which is the one that exits. The collection here is
    // untouched and can still be destroyed.
    EXPECT_EXIT(c->insert(&item), ::testing::ExitedWithCode(212 - coOverflow), "");
    TObject::destroy(c);
}

TEST(Collection, AnIndexOutOfRangeEndsTheProgram)
{
    IntCollection c(2, 2);
    c.insert(new int(1));
    // Index 1 is within the limit of 2 but not below the count of 1: the count is what is checked.
    EXPECT_EXIT(c.at(1), ::testing::ExitedWithCode(212 - coIndexError), "");
    EXPECT_EXIT(c.at(-1), ::testing::ExitedWithCode(212 - coIndexError), "");
    // Inserting allows one index more than reading, up to the count itself, so 3 is out of range
    // here while 1 would append.
    EXPECT_EXIT(c.atInsert(3, nullptr), ::testing::ExitedWithCode(212 - coIndexError), "");
    EXPECT_EXIT(c.atRemove(1), ::testing::ExitedWithCode(212 - coIndexError), "");
    int stranger = 0;
    EXPECT_EXIT(c.remove(&stranger), ::testing::ExitedWithCode(212 - coIndexError), "");
}

// A collection whose error() reports instead of ending the program.
class TolerantCollection : public IntCollection {
public:
    TolerantCollection() : IntCollection(1, 1) {}
    // Returns to the caller, so the method that found the error has to stop by itself and leave
    // the items alone.
    void error(ccIndex code, ccIndex) override { errors.push_back(code); }
    std::vector<ccIndex> errors;
};

TEST(Collection, AnOverriddenErrorLeavesTheCollectionIntact)
{
    TolerantCollection c;
    c.insert(new int(1));
    EXPECT_EQ(c.at(5), nullptr);
    c.atPut(5, nullptr);
    c.atRemove(5);
    // One error for each of the three calls, and at() gives null in place of an item.
    EXPECT_EQ(c.errors, (std::vector<ccIndex>{coIndexError, coIndexError, coIndexError}));
    EXPECT_EQ(c.getCount(), 1);
    EXPECT_EQ(valueAt(c, 0), 1);
}

// The collection of the framework's own kind: strings made with newStr, freed by the base.
class StringCollection : public TCollection {
public:
    StringCollection() : TCollection(2, 2) {}

private:
    // TCollection leaves reading and writing items to its subclasses. These stubs make the class
    // complete; nothing here is streamed.
    void* readItem(ipstream&) override { return nullptr; }
    void writeItem(void*, opstream&) override {}
};

TEST(Collection, DeletedWithoutDestroyItFreesNothingThroughTheBaseClass)
{
    int kept = 5;
    // Has no destructor of its own, unlike IntCollection, so nothing asks for the items to be
    // freed when it is deleted.
    class Plain : public TNSCollection {
    public:
        Plain() : TNSCollection(1, 1) {}
    };
    Plain* c = new Plain;
    c->insert(&kept); // not a string: the base class's freeItem must not see it
    delete c;
    EXPECT_EQ(kept, 5);
}

TEST(Collection, StringItemsAreFreedByTheBaseClass)
{
    StringCollection* c = new StringCollection;
    c->insert(newStr("one"));
    c->insert(newStr("two"));
    c->insert(newStr("three"));
    EXPECT_STREQ(static_cast<char*>(c->at(2)), "three");
    // Removes and frees "one"; the others move down, which puts "two" at index 0.
    c->atFree(0);
    EXPECT_STREQ(static_cast<char*>(c->at(0)), "two");
    TObject::destroy(c); // the sanitizer build sees a leak or a mismatched delete here
}

// Command sets.

TEST(CommandSet, EnablesAndDisablesSingleCommandsAndSets)
{
    TCommandSet s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.has(0));
    // 255 is the highest command a set keeps a state for. The neighbours 6 and 8 show that 7 alone
    // was switched.
    s += 7;
    s.enableCmd(255);
    EXPECT_TRUE(s.has(7));
    EXPECT_TRUE(s.has(255));
    EXPECT_FALSE(s.has(8));
    EXPECT_FALSE(s.has(6));
    s -= 7;
    EXPECT_FALSE(s.has(7));

    TCommandSet a, b;
    a += 1;
    a += 2;
    b += 2;
    b += 3;
    EXPECT_TRUE((a & b).has(2));
    EXPECT_FALSE((a & b).has(1));
    // With a = {1, 2} and b = {2, 3}, the union is {1, 2, 3}; taking a away leaves {3}.
    TCommandSet both = a | b;
    EXPECT_TRUE(both.has(1) && both.has(2) && both.has(3));
    both -= a;
    EXPECT_FALSE(both.has(1));
    EXPECT_FALSE(both.has(2));
    EXPECT_TRUE(both.has(3));
    EXPECT_TRUE(a != b);
    TCommandSet copy(a);
    EXPECT_TRUE(copy == a);
}

TEST(CommandSet, CommandsAbove255AreAlwaysEnabled)
{
    TCommandSet s;
    EXPECT_TRUE(s.has(256));
    EXPECT_TRUE(s.has(1000));
    // The set has no place for such a command, so disabling it does nothing, and the set still
    // counts as empty although has() says yes.
    s.disableCmd(1000);
    EXPECT_TRUE(s.has(1000));
    EXPECT_TRUE(s.isEmpty());
}

TEST(CommandSet, ViewCommandsStartWithTheWindowCommandsDisabledAndNoteChanges)
{
    // The enabled commands are static in TView and shared with other tests, so they are saved here
    // and restored at the end.
    TCommandSet saved;
    TView::getCommands(saved);
    EXPECT_TRUE(TView::commandEnabled(cmQuit));
    EXPECT_TRUE(TView::commandEnabled(cmOK));
    for (ushort cmd : {cmZoom, cmClose, cmResize, cmNext, cmPrev})
        EXPECT_FALSE(TView::commandEnabled(cmd)) << cmd;

    // Cleared before each step, so that the flag tells about that step alone.
    TView::commandSetChanged = False;
    TView::enableCommand(cmQuit); // already enabled: no change
    EXPECT_FALSE(TView::commandSetChanged);
    TView::disableCommand(cmQuit);
    EXPECT_FALSE(TView::commandEnabled(cmQuit));
    EXPECT_TRUE(TView::commandSetChanged);

    TView::commandSetChanged = False;
    TCommandSet pair;
    pair += cmClose;
    pair += cmZoom;
    TView::enableCommands(pair);
    EXPECT_TRUE(TView::commandSetChanged);
    EXPECT_TRUE(TView::commandEnabled(cmClose));
    TView::commandSetChanged = False;
    // The state False disables the set, the opposite of enableCommands above.
    TView::setCmdState(pair, False);
    EXPECT_TRUE(TView::commandSetChanged);
    EXPECT_FALSE(TView::commandEnabled(cmZoom));
    TView::commandSetChanged = False;
    TView::disableCommands(pair); // already disabled
    EXPECT_FALSE(TView::commandSetChanged);

    // Brings back cmQuit, which was disabled above. The flag is cleared afterwards, so that no
    // change is left pending for later tests.
    TView::setCommands(saved);
    EXPECT_TRUE(TView::commandEnabled(cmQuit));
    TView::commandSetChanged = False;
}

// Palettes.

TEST(Palette, CopiesItsEntries)
{
    // Entry 0 holds the length, so the colours start at index 1 and p[2] is the second of them,
    // 0x20.
    TPalette p("\x10\x20\x30", 3);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[2], 0x20);
    TPalette q(p); // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
    p[2] = 0x21;
    EXPECT_EQ(q[2], 0x20);
    // Starts shorter than q, so the assignment has to take over the length as well as the entries.
    TPalette r("\x01", 1);
    r = q;
    EXPECT_EQ(r[0], 3);
    EXPECT_EQ(r[3], 0x30);
    TPalette empty(nullptr, 0);
    EXPECT_EQ(empty[0], 0);
}

class PaletteGroup : public TGroup {
public:
    PaletteGroup() : TGroup(TRect(0, 0, 10, 10)) {}
    TPalette& getPalette() const override
    {
        // Static because a reference is returned, which has to stay valid after the call.
        static TPalette palette("\x10\x20\x30", 3);
        return palette;
    }
};

class PaletteView : public TView {
public:
    PaletteView() : TView(TRect(0, 0, 1, 1)) {}
    TPalette& getPalette() const override
    {
        // Maps 1 to 3, 2 to 1 and 3 to 0 in the owner's palette. The length is passed apart from
        // the literal, so the entry 0 at the end counts.
        static TPalette palette("\x03\x01\x00", 3);
        return palette;
    }
};

TEST(Palette, ColoursMapThroughEveryOwner)
{
    PaletteGroup* group = new PaletteGroup;
    PaletteView* view = new PaletteView;
    group->insert(view);
    // Index 1 gives 3 in the view's palette, and entry 3 of the group's is 0x30. Index 2 gives 1
    // and then 0x10.
    EXPECT_EQ(view->mapColor(1), 0x30);
    EXPECT_EQ(view->mapColor(2), 0x10);
    // Two colours in one value, each byte mapped on its own: the low 01 becomes 0x30 and the high
    // 02 becomes 0x10.
    EXPECT_EQ(view->getColor(0x0201), 0x1030);
    // An entry 0, an index beyond the palette, and colour 0 give the error attribute.
    EXPECT_EQ(view->mapColor(3), TView::errorAttr);
    EXPECT_EQ(view->mapColor(4), TView::errorAttr);
    EXPECT_EQ(view->mapColor(0), TView::errorAttr);
    // A view without a palette passes the index on.
    TView* plain = new TView(TRect(0, 0, 1, 1));
    group->insert(plain);
    EXPECT_EQ(plain->mapColor(2), 0x20);
    TObject::destroy(group);
}

// Rectangles.

TEST(Rect, IntersectUnionContainsAreExclusiveOfTheLowerRightEdge)
{
    TRect r(2, 3, 10, 8);
    EXPECT_TRUE(r.contains({2, 3}));
    EXPECT_TRUE(r.contains({9, 7}));
    EXPECT_FALSE(r.contains({10, 7}));
    EXPECT_FALSE(r.contains({9, 8}));
    TRect i = r;
    i.intersect(TRect(5, 0, 20, 5));
    EXPECT_EQ(i, TRect(5, 3, 10, 5));
    // Rectangles with no cell in common must give an empty one.
    TRect apart = r;
    apart.intersect(TRect(20, 20, 30, 30));
    EXPECT_TRUE(apart.isEmpty());
    TRect u = r;
    u.Union(TRect(0, 5, 4, 12));
    EXPECT_EQ(u, TRect(0, 3, 10, 12));
    TRect m = r;
    // Both calls change m itself: the move gives (3, 2, 11, 7), and growing by 1 and 2 on each
    // side gives (2, 0, 12, 9).
    m.move(1, -1).grow(1, 2);
    EXPECT_EQ(m, TRect(2, 0, 12, 9));
    // No width makes it empty, although it is 6 high.
    EXPECT_TRUE(TRect(3, 3, 3, 9).isEmpty());
    EXPECT_TRUE(TRect() == TRect(0, 0, 0, 0));
    EXPECT_TRUE(r != m);
}

} // namespace
