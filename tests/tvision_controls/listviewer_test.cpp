/*
 * Checks list viewers and list boxes: drawing in columns, keys, mouse, wheel, the tie to the
 * scroll bar, changes of the item count and the handling of a collection. Most tests build a
 * dialog with a list, its bar, an input line and a probe that counts broadcasts. They queue input
 * and checks, then finish() queues nothing more than the end and runs the dialog through them in
 * order. Tests of plain state call the list directly and destroy the dialog themselves. Focus,
 * topItem and the bar's value are expected to move together throughout.
 */
#include "tvision_controls/controlsharness.h"

#include <algorithm>
#include <cstring>

namespace {

// A list box whose texts come from a vector, as an owner-drawn list does; it remembers the
// maxLen it was asked with.
class VectorListBox : public TListBox {
public:
    VectorListBox(const TRect& r, ushort columns, TScrollBar* bar) : TListBox(r, columns, bar) {}
    void getText(char* dest, short item, short maxLen) override
    {
        // Kept before any early return, so a test can see the length asked for even when the item
        // has no text.
        lastMaxLen = maxLen;
        // The terminator is written before maxLen is looked at, so dest needs room for at least
        // one byte. An index outside the vector then gives an empty text.
        dest[0] = '\0';
        if (item < 0 || size_t(item) >= texts.size() || maxLen < 1)
            return;
        // maxLen counts the terminator: with maxLen 5, "item12" is copied as "item" and the fifth
        // byte ends it.
        size_t n = std::min(texts[size_t(item)].size(), size_t(maxLen - 1));
        std::memcpy(dest, texts[size_t(item)].data(), n);
        dest[n] = '\0';
    }
    void fill(int count)
    {
        texts.clear();
        for (int i = 0; i < count; i++)
            texts.push_back("item" + std::to_string(i));
        // The texts are replaced before the range changes, so a text asked for during setRange
        // already belongs to the new items. The count has to fit a short.
        setRange(short(count));
    }
    void draw() override
    {
        // Counts whole draws, which lets a test tell one redraw for a key from two.
        ++draws;
        TListBox::draw();
    }
    std::vector<std::string> texts;
    short lastMaxLen = 0;
    int draws = 0;
};

// A two-column list, 21 x 4 (columns of 11 cells), with its vertical bar, and an input line to
// take the focus away.
class ListTest : public ControlsTest {
protected:
    void build(int count, int width = 21, int height = 4)
    {
        // The dialog grows with the list: the bar takes the column just right of it, and the field
        // sits two rows below it. With the defaults the list covers columns 2 to 22, the bar
        // column 23 and the field row 8.
        dialog = new RecordingDialog(TRect(0, 0, 50 + width, 10 + height), "List");
        field = new TInputLine(TRect(2, 2 + height + 2, 20, 3 + height + 2), 10);
        dialog->insert(field);
        bar = new TScrollBar(TRect(2 + width, 2, 3 + width, 2 + height));
        dialog->insert(bar);
        // The bar is created first because the list takes it in its constructor.
        list = new VectorListBox(TRect(2, 2, 2 + width, 2 + height), 2, bar);
        dialog->insert(list);
        probe = new BroadcastProbe;
        dialog->insert(probe);
        // Filled after the bar is attached, so that setRange also sets the bar's limits. The list
        // is selected last and starts with the focus, which the key tests rely on.
        list->fill(count);
        list->select();
    }
    void finish() { runToEsc(dialog); }

    RecordingDialog* dialog = nullptr;
    TInputLine* field = nullptr;
    TScrollBar* bar = nullptr;
    VectorListBox* list = nullptr;
    BroadcastProbe* probe = nullptr;
};

// Presentation.

TEST_F(ListTest, ItemsRunDownTheColumnsThenAcrossWithDividers)
{
    build(10);
    check([&] {
        // With 4 rows, item 4 starts the second column. The first column is cells 0 to 10 with the
        // divider in cell 10; the second starts at cell 11 and has 10 cells inside the view.
        EXPECT_EQ(textAt(list, 0, 0, 21), " item0    \u2502 item4    ");
        EXPECT_EQ(textAt(list, 0, 3, 21), " item3    \u2502 item7    ");
        // The column is 21 / 2 + 1 = 11 cells wide, so 44 bytes of text and one for the
        // terminator.
        EXPECT_EQ(list->lastMaxLen, 4 * 11 + 1) << "four bytes for each cell of the column";
        EXPECT_EQ(attrAt(list, 10, 1), grayDialog::listDivider);
    });
    finish();
}

TEST_F(ListTest, ColumnWidthIsHalfTheWidthPlusOne)
{
    // The integer division gives columns of 11, 32 and 38 cells, and so lengths of 45, 129 and
    // 153.
    for (int width : {21, 63, 75}) {
        TScrollBar* sb = new TScrollBar(TRect(0, 0, 1, 4));
        VectorListBox* l = new VectorListBox(TRect(0, 0, width, 4), 2, sb);
        l->fill(3);
        TDialog* d = new TDialog(TRect(0, 0, 80, 8), "W");
        d->insert(sb);
        d->insert(l);
        check([&] { EXPECT_EQ(l->lastMaxLen, 4 * (width / 2 + 1) + 1) << width; });
        driver.key(kbEsc);
        // Run inside the loop because the check captures l and width by reference; both are gone
        // once the pass ends.
        runDialog(d);
    }
}

TEST_F(ListTest, TextFillingTheColumnLosesItsLastCharacterToTheDivider)
{
    build(2);
    list->texts[0] = "ABCDEFGHIJKLMNOPQRST";
    list->texts[1] = std::string(30, 'x');
    // Grown to eight texts so that index 4 exists, the top item of the second column in a list of
    // four rows.
    list->texts.resize(8, "");
    list->texts[4] = "abcdefghijklmnopqrst";
    // The range is set directly, since fill would replace the texts just written.
    list->setRange(8);
    check([&] {
        // A leading blank and nine letters fill cells 0 to 9; the J would fall in cell 10, where
        // the divider is drawn.
        EXPECT_EQ(textAt(list, 0, 0, 11), " ABCDEFGHI\u2502");
        // The right-hand column's divider cell lies outside the view: the edge cuts the text.
        EXPECT_EQ(textAt(list, 11, 0, 10), " abcdefghi");
    });
    finish();
}

TEST_F(ListTest, FocusedItemInFocusedColourWhileTheListIsSelected)
{
    build(10);
    check([&] {
        // Cells 0 to 9 are the column without its divider: the focus colour covers the blank part
        // as well as the text.
        for (int x = 0; x < 10; x++) {
            EXPECT_EQ(attrAt(list, x, 0), grayDialog::listFocused) << x;
            EXPECT_EQ(attrAt(list, x, 1), grayDialog::listNormal) << x;
        }
        // Cell 12 lies in the second column of the same row, so the colour marks one item and not
        // the whole row.
        EXPECT_EQ(attrAt(list, 12, 0), grayDialog::listNormal);
    });
    driver.key(kbTab); // the focus goes to the input line
    check([&] {
        EXPECT_EQ(dialog->current, field);
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(attrAt(list, x, 0), grayDialog::listSelected) << x;
        EXPECT_EQ(attrAt(list, 1, 1), grayDialog::listNormal);
    });
    finish();
}

TEST_F(ListTest, EmptyListShowsEmptyInTheFirstCell)
{
    build(0);
    check([&] {
        EXPECT_EQ(textAt(list, 0, 0, 11), " <empty>  \u2502");
        // The placeholder has the normal colour although the list is selected, as there is no item
        // to show as focused.
        EXPECT_EQ(attrAt(list, 1, 0), grayDialog::listNormal);
        EXPECT_EQ(textAt(list, 0, 1, 10), std::string(10, ' '));
    });
    finish();
}

TEST_F(ListTest, LauncherGeometryShowsThirtyEightItems)
{
    // 19 rows in 2 columns show items 0 to 37 of the 40. A column is 75 / 2 + 1 = 38 cells wide,
    // so its divider is in cell 37 and item 19 starts at cell 38.
    build(40, 75, 19);
    check([&] {
        EXPECT_EQ(list->lastMaxLen, 4 * 38 + 1);
        EXPECT_EQ(textAt(list, 0, 18, 7), " item18");
        EXPECT_EQ(textAt(list, 38, 0, 7), " item19");
        EXPECT_EQ(textAt(list, 38, 18, 7), " item37");
        EXPECT_EQ(charAt(list, 37, 0), glyph::divider);
    });
    finish();
}

// Keys.

struct KeyCase {
    const char* name;
    // Pressed in this order, beginning with item 5 focused and item 0 at the top.
    std::vector<ushort> keys;
    short focused;
    short topItem;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListKeyTest : public ListTest, public ::testing::WithParamInterface<KeyCase> {};

// 20 items, 4 rows, 2 columns, item 5 focused at first.
TEST_P(ListKeyTest, MovesTheFocus)
{
    const KeyCase& c = GetParam();
    build(20);
    // Set directly before the dialog runs; the keys below are merely queued and act once finish()
    // starts it.
    list->focusItem(5);
    for (ushort k : c.keys)
        driver.key(k);
    check([&] {
        EXPECT_EQ(list->focused, c.focused);
        EXPECT_EQ(list->topItem, c.topItem);
        // The top item stays a multiple of the row count, so scrolling goes by whole columns and
        // an item keeps its row.
        EXPECT_EQ(list->topItem % 4, 0);
        EXPECT_EQ(bar->value, c.focused);
        EXPECT_TRUE(dialog->unhandledKeys.empty());
    });
    finish();
}

// Left and Right move by 4, the rows; PgUp and PgDn by 8, the visible items. From 5, Right gives
// 9, which is outside items 0 to 7, so the view moves one column to start at 4. PgDn gives 13 with
// 8 at the top; Left then gives 9, still visible, and a second Left gives 5, which brings the top
// back to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeyTest,
    ::testing::Values(KeyCase{"Up", {kbUp}, 4, 0}, KeyCase{"Down", {kbDown}, 6, 0},
                      KeyCase{"LeftByOneColumn", {kbLeft}, 1, 0},
                      KeyCase{"RightByOneColumnScrollsByAColumn", {kbRight}, 9, 4},
                      KeyCase{"PgDnByTwoColumns", {kbPgDn}, 13, 8},
                      KeyCase{"PgUpClampedAtTheFirst", {kbPgUp}, 0, 0},
                      KeyCase{"HomeIsTheFirstVisibleCell", {kbPgDn, kbHome}, 8, 8},
                      KeyCase{"EndIsTheLastVisibleCell", {kbEnd}, 7, 0},
                      KeyCase{"EndClampedToTheLastItem", {kbCtrlPgDn, kbEnd}, 19, 12},
                      KeyCase{"CtrlPgDnToTheLastItem", {kbCtrlPgDn}, 19, 12},
                      KeyCase{"CtrlPgUpToTheFirstItem", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
                      KeyCase{"UpStopsAtTheFirst", {kbCtrlPgUp, kbUp}, 0, 0},
                      KeyCase{"DownStopsAtTheLast", {kbCtrlPgDn, kbDown}, 19, 12},
                      KeyCase{"BackLeftScrollsByAColumn", {kbPgDn, kbLeft, kbLeft}, 5, 4}),
    [](const ::testing::TestParamInfo<KeyCase>& testInfo) {
        // GoogleTest takes this as part of the test's name, so a case name must be unique in its
        // suite and made of letters, digits or underscores.
        return std::string(testInfo.param.name);
    });

TEST_F(ListTest, LettersAndDigitsAreNotConsumed)
{
    build(20);
    driver.type("a1Z");
    check([&] {
        // ASSERT leaves the lambda at once, which keeps the indexing below within bounds; the
        // dialog still runs on to its Esc.
        ASSERT_EQ(dialog->unhandledKeys.size(), 3u);
        // The low byte of a key code holds the character; the mask drops the rest.
        EXPECT_EQ(dialog->unhandledKeys[0] & 0xFF, 'a');
        EXPECT_EQ(dialog->unhandledKeys[1] & 0xFF, '1');
        EXPECT_EQ(dialog->unhandledKeys[2] & 0xFF, 'Z');
        EXPECT_EQ(list->focused, 0);
    });
    finish();
}

TEST_F(ListTest, SpaceSelectsTheFocusedItem)
{
    build(20);
    list->focusItem(3);
    driver.type(" ");
    check([&] {
        EXPECT_EQ(probe->count(cmListItemSelected), 1);
        // The broadcast carries the list itself, by which a receiver can tell several lists apart.
        EXPECT_EQ(probe->lastInfo(cmListItemSelected), list);
        EXPECT_EQ(list->focused, 3);
        EXPECT_TRUE(dialog->unhandledKeys.empty());
    });
    finish();
}

TEST_F(ListTest, SpaceInAnEmptyListSelectsNothing)
{
    build(0);
    driver.type(" ");
    check([&] { EXPECT_EQ(probe->count(cmListItemSelected), 0); });
    finish();
}

// The mouse.

TEST_F(ListTest, ClickFocusesTheItemUnderThePointer)
{
    build(20);
    // Cell 14 is in the second column (14 / 11 = 1) and row 2, so the item is 1 * 4 + 2 = 6.
    driver.click(at(list, 14, 2));
    check([&] {
        EXPECT_EQ(list->focused, 6);
        // A single click moves the focus without selecting; the selection broadcast takes a double
        // click or Space.
        EXPECT_EQ(probe->count(cmListItemSelected), 0);
    });
    driver.click(at(list, 3, 1));
    check([&] { EXPECT_EQ(list->focused, 1); });
    finish();
}

TEST_F(ListTest, ClickOnAnUnfocusedListFocusesItAndTheItem)
{
    build(20);
    field->select();
    // One click does both: it brings the focus to the list and still picks the item under the
    // pointer.
    driver.click(at(list, 3, 2));
    check([&] {
        EXPECT_EQ(dialog->current, list);
        EXPECT_EQ(list->focused, 2);
    });
    finish();
}

TEST_F(ListTest, DoubleClickSelectsTheItem)
{
    build(20);
    driver.doubleClick(at(list, 3, 3));
    check([&] {
        EXPECT_EQ(list->focused, 3);
        // Exactly one broadcast, though a double click consists of two presses.
        EXPECT_EQ(probe->count(cmListItemSelected), 1);
    });
    finish();
}

TEST_F(ListTest, DragBeyondTheRightEdgeScrollsByColumns)
{
    build(20);
    driver.mouseDown(at(list, 14, 1)); // item 5
    // Cell 25 is past the 21 cells of the list, on the same row as the press.
    TPoint outside = at(list, 25, 1);
    driver.mouseMove(outside);
    for (int i = 0; i < 8; i++)
        driver.mouseAuto(outside);
    // The button is released before the check, so the drag is over when the focus is read. Eight
    // repeats make two steps of 4 items, from 5 over 9 to 13, and the top item follows to 4 and
    // then 8.
    driver.mouseUp(outside);
    check([&] {
        // Every fourth auto-repeat moves on by one column.
        EXPECT_EQ(list->focused, 13);
        EXPECT_EQ(list->topItem, 8);
    });
    finish();
}

TEST_F(ListTest, ScrollBarMovesTheFocusByColumns)
{
    build(20);
    // An arrow step is the 4 rows of one column, and a page the 8 items of both columns.
    EXPECT_EQ(bar->arStep, 4);
    EXPECT_EQ(bar->pgStep, 8);
    driver.click(at(bar, 0, 3)); // down arrow
    check([&] { EXPECT_EQ(list->focused, 4); });
    // The second click starts from item 4, so a page of 8 leads to 12; items 8 to 15 are then in
    // view.
    driver.click(at(bar, 0, 2)); // page below the thumb
    check([&] {
        EXPECT_EQ(list->focused, 12);
        EXPECT_EQ(list->topItem, 8);
    });
    finish();
}

TEST_F(ListTest, AKeyDrawsTheListOnceAndAMovedBarDrawsItToo)
{
    build(20);
    // Reset inside a check, since opening the dialog draws the list too and those draws must not
    // count.
    check([&] { list->draws = 0; });
    driver.key(kbPgDn); // to item 8, in the second column of items 4 to 11
    check([&] {
        EXPECT_EQ(list->draws, 1) << "the bar's change must not draw the list a second time";
        EXPECT_EQ(textAt(list, 1, 0, 6), "item4 ");
        list->draws = 0;
    });
    driver.click(at(bar, 0, 3)); // down arrow: the bar moves the focus on by a column, to 12
    check([&] {
        // At least one draw is asked for here, not exactly one: the point is that a change coming
        // from the bar reaches the screen.
        EXPECT_GE(list->draws, 1);
        EXPECT_EQ(textAt(list, 1, 0, 6), "item8 ");
    });
    finish();
}

TEST_F(ListTest, ClickOnItsBarSelectsTheList)
{
    build(20);
    field->select();
    // The click lands on the bar, yet the list becomes the current view, so the keys work on it
    // afterwards.
    driver.click(at(bar, 0, 3));
    check([&] { EXPECT_EQ(dialog->current, list); });
    finish();
}

// setRange, focusItemNum.

struct RangeCase {
    const char* name;
    // Item count and focus before the change, then the new count, and after it the expected focus,
    // top item and bar maximum.
    short before;
    short focusedBefore;
    short after;
    short focused;
    short topItem;
    int barMax;
};
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListRangeTest : public ListTest, public ::testing::WithParamInterface<RangeCase> {};

// The focus goes back to 0 only beyond the new count; the bar then gets 0 to count - 1 with
// the focus as value, and a value the clamp moved is focused.
TEST_P(ListRangeTest, SetRangeKeepsOrClampsTheFocus)
{
    const RangeCase& c = GetParam();
    build(c.before);
    list->focusItemNum(c.focusedBefore);
    // Checked before the change, so that a case with an impossible start fails here and not as a
    // wrong clamp.
    ASSERT_EQ(list->focused, c.focusedBefore);
    list->fill(c.after);
    EXPECT_EQ(list->range, c.after);
    EXPECT_EQ(list->focused, c.focused);
    EXPECT_EQ(list->topItem, c.topItem);
    EXPECT_EQ(bar->minVal, 0);
    // An empty list has 0 as its maximum as well, not count - 1 = -1.
    EXPECT_EQ(bar->maxVal, c.barMax);
    EXPECT_EQ(bar->value, c.focused);
    // The dialog was never run, so the test frees it, and the inserted views go with it.
    TObject::destroy(dialog);
}

// With 20 items and focus 12, a new count of 12 is not exceeded, so the focus survives the first
// test; the bar's range 0 to 11 then clamps 12 to 11. With focus 19 and a count of 13 the focus is
// beyond the count and goes to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRangeTest,
    ::testing::Values(RangeCase{"AddKeepsTheFocus", 5, 2, 6, 2, 0, 5},
                      RangeCase{"AddToEmptyFocusesTheNewItem", 0, 0, 1, 0, 0, 0},
                      RangeCase{"DeleteOfAnotherKeepsTheIndex", 5, 2, 4, 2, 0, 3},
                      RangeCase{"DeleteOfTheLastFocusesTheNewLast", 5, 4, 4, 3, 0, 3},
                      RangeCase{"DeleteOfTheOnlyItem", 1, 0, 0, 0, 0, 0},
                      RangeCase{"FocusEqualToTheNewCountMovesBackOne", 20, 12, 12, 11, 8, 11},
                      RangeCase{"FocusBeyondTheNewCountGoesToTheFirst", 20, 19, 13, 0, 0, 12}),
    [](const ::testing::TestParamInfo<RangeCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(ListTest, SetRangeWithoutAScrollBarOnlyResetsAFocusBeyondTheCount)
{
    TDialog* d = new TDialog(TRect(0, 0, 40, 10), "L");
    VectorListBox* l = new VectorListBox(TRect(2, 2, 22, 6), 2, nullptr);
    d->insert(l);
    l->fill(10);
    l->focusItem(9);
    // Focus 9 equals the new count, so it is not reset, and with no bar there is nothing to clamp
    // it to 8. At a count of 8 it is beyond and becomes 0.
    l->fill(9);
    EXPECT_EQ(l->focused, 9);
    l->fill(8);
    EXPECT_EQ(l->focused, 0);
    TObject::destroy(d);
}

TEST_F(ListTest, EmptyListShowsEmptyAfterItsLastItemIsRemoved)
{
    build(1);
    check([&] {
        list->fill(0);
        // Drawn explicitly after the change; the text is then read in a later check, with one more
        // key in between.
        list->drawView();
    });
    driver.key(kbF12);
    check([&] { EXPECT_EQ(textAt(list, 1, 0, 7), "<empty>"); });
    finish();
}

TEST_F(ListTest, FocusItemNumClamps)
{
    build(10);
    // Below the first item gives 0 and beyond the last gives 9, the highest index of ten items.
    list->focusItemNum(-3);
    EXPECT_EQ(list->focused, 0);
    list->focusItemNum(50);
    EXPECT_EQ(list->focused, 9);
    list->fill(0);
    EXPECT_EQ(list->focused, 0);
    // Nothing to focus in an empty list.
    list->focusItemNum(5);
    EXPECT_EQ(list->focused, 0);
    TObject::destroy(dialog);
}

// TListBox over a collection.

class StringCollection : public TCollection {
public:
    // The flag lets a test see the destruction from outside, after the object is gone. It must
    // outlive the collection; null means nobody asks.
    explicit StringCollection(bool* destroyedFlag = nullptr)
        : TCollection(5, 5), destroyed(destroyedFlag)
    {
    }
    ~StringCollection() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    // The collection holds its own copy made by newStr, so the caller's string may go away.
    // freeItem releases that copy with delete[], to match its allocation as an array.
    void add(const char* s) { insert(newStr(s)); }

private:
    // No test here streams a collection, so reading and writing do nothing.
    void* readItem(ipstream&) override { return nullptr; }
    void writeItem(void*, opstream&) override {}
    void freeItem(void* item) override { delete[] static_cast<char*>(item); }
    bool* destroyed;
};

TEST_F(ListTest, ListBoxWithoutCollectionHasEmptyTexts)
{
    TListBox box(TRect(0, 0, 20, 4), 1, nullptr);
    EXPECT_EQ(box.list(), nullptr);
    EXPECT_EQ(box.range, 0);
    // Filled with letters beforehand, so an empty result proves that getText wrote the terminator.
    char text[8] = "xxxxxxx";
    box.getText(text, 0, 8);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(box.dataSize(), sizeof(TListBoxRec));
    // Starts with a pointer that is not null and a selection of 99 to show that getData overwrites
    // both fields. The pointer serves as a marker and is never followed.
    TListBoxRec rec{reinterpret_cast<TCollection*>(&box), 99};
    box.getData(&rec);
    EXPECT_EQ(rec.items, nullptr);
    EXPECT_EQ(rec.selection, 0);
}

TEST_F(ListTest, ListBoxShowsItsCollection)
{
    StringCollection* strings = new StringCollection;
    strings->add("alpha");
    strings->add("beta");
    strings->add("a rather long text");
    TDialog* d = new TDialog(TRect(0, 0, 40, 10), "L");
    TScrollBar* sb = new TScrollBar(TRect(22, 2, 23, 6));
    d->insert(sb);
    TListBox* box = new TListBox(TRect(2, 2, 22, 6), 1, sb);
    d->insert(box);
    box->newList(strings);
    EXPECT_EQ(box->range, 3);
    EXPECT_EQ(box->focused, 0);
    char text[6];
    // The length of 6 includes the terminator, which leaves five characters of the text.
    box->getText(text, 2, 6);
    EXPECT_STREQ(text, "a rat");
    box->getText(text, 3, 6);
    EXPECT_STREQ(text, "");
    check([&] {
        EXPECT_EQ(textAt(box, 0, 1, 6), " beta ");
        // One column of 21 cells: its divider would be in cell 20, just outside the view.
        EXPECT_EQ(charAt(box, 19, 0), uint32_t(' '));
        // Cell 20 of the box is dialog column 22, where the bar stands, so its arrow shows there
        // and no divider.
        EXPECT_EQ(charAt(box, 20, 0), glyph::upArrow);
    });
    driver.key(kbEsc);
    runDialog(d);
    // The box does not take its current collection along when it is destroyed, so the caller still
    // has to free it.
    TObject::destroy(strings);
}

TEST_F(ListTest, ListBoxDataRecordTransfersCollectionAndSelection)
{
    bool firstDestroyed = false;
    StringCollection* first = new StringCollection(&firstDestroyed);
    first->add("x");
    TListBox* box = new TListBox(TRect(0, 0, 20, 4), 1, nullptr);
    box->newList(first);
    StringCollection* second = new StringCollection;
    for (const char* s : {"a", "b", "c", "d"})
        second->add(s);
    TListBoxRec rec{second, 2};
    // Index 2 does not exist in the old list of one item, so a focus of 2 afterwards shows that
    // the new list was in place before the selection was applied.
    box->setData(&rec);
    EXPECT_TRUE(firstDestroyed); // a new list replaces the old one, which goes
    EXPECT_EQ(box->list(), second);
    EXPECT_EQ(box->range, 4);
    EXPECT_EQ(box->focused, 2);
    TListBoxRec out{nullptr, 0};
    box->getData(&out);
    EXPECT_EQ(out.items, second);
    EXPECT_EQ(out.selection, 2);
    // The box goes first, while the collection it points to still exists.
    TObject::destroy(box);
    TObject::destroy(second);
}

// The wheel over the list moves the focus three items up or down and a column left or right;
// over its bar it moves the bar by its arrow step (a column), which the focus follows; over
// anything else it does nothing.
TEST_F(ListTest, TheWheelMovesTheFocus)
{
    build(20);
    TPoint overList = at(list, 3, 1), overBar = at(bar, 0, 1), overField = at(field, 1, 0);
    // The checks continue from one another: down gives 3, down and up return to 3, and two steps
    // right of 4 items give 11.
    driver.wheel(overList, mwDown).check([&] { EXPECT_EQ(list->focused, 3); });
    driver.wheel(overList, mwDown).wheel(overList, mwUp).check([&] {
        EXPECT_EQ(list->focused, 3);
    });
    driver.wheel(overList, mwRight).wheel(overList, mwRight).check([&] {
        EXPECT_EQ(list->focused, 11);
        EXPECT_EQ(list->topItem, 4) << "the list scrolls a column to show it";
    });
    // Two columns left lead from 11 to 3 and one step up to 0; the second step up has nowhere to
    // go and stays there.
    driver.wheel(overList, mwLeft)
        .wheel(overList, mwLeft)
        .wheel(overList, mwUp)
        .wheel(overList, mwUp)
        .check([&] { EXPECT_EQ(list->focused, 0); });
    driver.wheel(overBar, mwDown).check([&] { EXPECT_EQ(list->focused, 4); });
    driver.wheel(overField, mwDown).wheel(overField, mwUp).check([&] {
        EXPECT_EQ(list->focused, 4);
        // The wheel over the field does not move the focus to it either.
        EXPECT_EQ(dialog->current, list);
    });
    finish();
}

} // namespace
