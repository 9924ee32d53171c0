/*
 * Checks how a TGroup keeps its views in order, moves selection and focus among them, exchanges
 * data records with them and maps coordinates through nested owners. The FocusTest cases start
 * from one four-view group whose front-most view, d, holds the focus, and act on it through calls
 * such as select, focusNext and remove. View names, and in one case logged events, let whole
 * sequences be compared at once. TearDown destroys the group with the views still in it, so a view
 * that a test removes must be destroyed by that test.
 */
#include "tvision_core/coreharness.h"

namespace {

class Selectable : public Probe {
public:
    explicit Selectable(const char* aName, std::vector<Seen>* aLog = nullptr)
        : Probe(TRect(0, 0, 1, 1), aName, aLog)
    {
        // Without this option focusNext and selectNext pass over the view, as they do with b.
        options |= ofSelectable;
    }
    // Matters only together with ofValidate: the group asks its current view for leave to move the
    // focus only if that option is set.
    Boolean refuseRelease = False;
    Boolean valid(ushort command) override
    {
        return !(refuseRelease && command == cmReleasedFocus);
    }
};

// A group of four views, inserted in the order a, b, c, d; b cannot be selected.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = new TGroup(TRect(0, 0, 10, 10));
        // The group has no owner to select or focus it, so both states are set by hand. Without
        // sfFocused the inserted views would become selected but not focused.
        group->setState(sfSelected, True);
        group->setState(sfFocused, True);
        a = new Selectable("a");
        b = new Probe(TRect(0, 0, 1, 1), "b");
        c = new Selectable("c");
        d = new Selectable("d");
        // Each insertion goes in front of the earlier views, so from the front the list reads d,
        // c, b, a.
        for (TView* v : {static_cast<TView*>(a), static_cast<TView*>(b), static_cast<TView*>(c),
                         static_cast<TView*>(d)})
            group->insert(v);
    }
    void TearDown() override { TObject::destroy(group); }

    // Where the focus goes by focusNext, one step at a time.
    std::string walk(Boolean forwards, int steps)
    {
        // The starting view is not recorded, only where each step lands: two steps with False from
        // d give "ac". The cast below needs a current view that is a Probe.
        std::string path;
        for (int i = 0; i < steps; ++i) {
            group->focusNext(forwards);
            path += static_cast<Probe*>(group->current)->name;
        }
        return path;
    }

    TGroup* group = nullptr;
    Selectable* a = nullptr;
    Probe* b = nullptr;
    Selectable* c = nullptr;
    Selectable* d = nullptr;
    std::vector<Seen> log; // outlives the views, which are taken down in TearDown
};

TEST_F(FocusTest, TheLastSelectableViewInsertedHasTheFocus)
{
    EXPECT_EQ(group->current, d);
    // getState with two bits is true only if both are set, which is why the negative check below
    // asks for each bit separately.
    EXPECT_TRUE(d->getState(sfSelected | sfFocused));
    for (TView* v : {static_cast<TView*>(a), static_cast<TView*>(b), static_cast<TView*>(c)})
        EXPECT_FALSE(v->getState(sfSelected) || v->getState(sfFocused));
}

TEST_F(FocusTest, InsertionOrderIsKeptFrontToBack)
{
    EXPECT_EQ(group->first(), d);
    EXPECT_EQ(group->last, a);
    EXPECT_EQ(d->next, c);
    // The next links form a ring, so the back-most view leads to the front; prevView and nextView
    // end in null instead.
    EXPECT_EQ(a->next, d);
    // Positions count from 1 at the front, which leaves 0 to mean that the view is not in the
    // group.
    EXPECT_EQ(group->indexOf(d), 1);
    EXPECT_EQ(group->indexOf(a), 4);
    EXPECT_EQ(group->at(1), d);
    EXPECT_EQ(group->at(4), a);
    EXPECT_EQ(a->prevView(), b);
    EXPECT_EQ(d->prevView(), nullptr);
    EXPECT_EQ(a->nextView(), nullptr);
    Probe stranger(TRect(0, 0, 1, 1), "x");
    EXPECT_EQ(group->indexOf(&stranger), 0);
}

TEST_F(FocusTest, TabOrderFollowsInsertionOrderAndWraps)
{
    EXPECT_EQ(walk(False, 4), "acda");
    // The walk above ended on a. True follows the next links: a to d, d to c, then past b to a,
    // and to d again.
    EXPECT_EQ(walk(True, 4), "dcad");
}

TEST_F(FocusTest, DisabledHiddenAndUnselectableViewsAreSkipped)
{
    c->setState(sfDisabled, True);
    // From d the walk reaches a, then skips b and the disabled c and is back at d.
    EXPECT_EQ(walk(False, 3), "ada");
    c->setState(sfDisabled, False);
    // Hiding or showing a selectable view gives the focus to the front-most one.
    c->hide();
    EXPECT_EQ(group->current, d);
    EXPECT_EQ(walk(False, 3), "ada");
    c->show();
    EXPECT_EQ(group->current, d);
    a->options &= ushort(~ofSelectable);
    // Starting on d, the walk takes c, skips b and a, wraps to d and takes c again.
    EXPECT_EQ(walk(True, 3), "cdc");
}

TEST_F(FocusTest, SelectNextMovesTheSelectionTheSameWay)
{
    group->selectNext(False);
    EXPECT_EQ(group->current, a);
    group->selectNext(True);
    EXPECT_EQ(group->current, d);
    EXPECT_TRUE(d->getState(sfFocused));
    EXPECT_FALSE(a->getState(sfSelected));
}

TEST_F(FocusTest, OnlyOneViewIsSelectedAndFocusedAndItHearsAboutIt)
{
    // Not selectable, so inserting it leaves d current. It is also the only view with the log, so
    // nothing from the others gets in.
    Probe* listener = new Probe(TRect(0, 0, 1, 1), "listener", &log);
    listener->eventMask = evBroadcast;
    group->insert(listener);
    a->select();
    EXPECT_EQ(group->current, a);
    EXPECT_TRUE(a->getState(sfSelected | sfFocused));
    EXPECT_FALSE(d->getState(sfSelected));
    EXPECT_FALSE(d->getState(sfFocused));
    EXPECT_EQ(log, (std::vector<Seen>{{"listener", evBroadcast, cmReleasedFocus},
                                      {"listener", evBroadcast, cmReceivedFocus}}));
}

TEST_F(FocusTest, AValidatingViewCanKeepTheFocus)
{
    d->options |= ofValidate;
    d->refuseRelease = True;
    EXPECT_FALSE(a->focus());
    EXPECT_EQ(group->current, d);
    EXPECT_FALSE(group->focusNext(False));
    EXPECT_EQ(group->current, d);
    // The group hands this question to its current view, so the refusal of d becomes the answer of
    // the group.
    EXPECT_FALSE(group->valid(cmReleasedFocus));
    d->refuseRelease = False;
    EXPECT_TRUE(a->focus());
    EXPECT_EQ(group->current, a);
}

TEST_F(FocusTest, ASelectableViewInAnUnfocusedGroupIsSelectedButNotFocused)
{
    // The current view gains and loses sfFocused with its group but stays selected, which lets the
    // focus return to it later.
    group->setState(sfFocused, False);
    EXPECT_FALSE(d->getState(sfFocused));
    a->select();
    EXPECT_TRUE(a->getState(sfSelected));
    EXPECT_FALSE(a->getState(sfFocused));
    group->setState(sfFocused, True);
    EXPECT_TRUE(a->getState(sfFocused));
}

TEST_F(FocusTest, RemovingTheCurrentViewMovesTheFocusOn)
{
    group->remove(d);
    EXPECT_EQ(group->current, c);
    EXPECT_EQ(d->owner, nullptr);
    EXPECT_FALSE(d->getState(sfSelected));
    EXPECT_TRUE(d->getState(sfVisible));
    // A removed view no longer belongs to the group, so destroying the group would not free it.
    TObject::destroy(d);
    d = nullptr;
    group->remove(c);
    group->remove(a);
    EXPECT_EQ(group->current, nullptr);
    TObject::destroy(c);
    TObject::destroy(a);
    // A single remaining view is both ends of the ring.
    EXPECT_EQ(group->first(), b);
    EXPECT_EQ(group->last, b);
}

TEST_F(FocusTest, ATopSelectViewComesToTheFront)
{
    a->options |= ofTopSelect;
    a->select();
    EXPECT_EQ(group->first(), a);
    EXPECT_EQ(group->current, a);
}

TEST_F(FocusTest, ForEachAndFirstThatGoFrontToBack)
{
    std::string order;
    // The callbacks are plain function pointers, so the lambdas cannot capture; the string travels
    // through the void pointer.
    group->forEach(
        [](TView* v, void* s) { *static_cast<std::string*>(s) += static_cast<Probe*>(v)->name; },
        &order);
    EXPECT_EQ(order, "dcba");
    TView* found = group->firstThat(
        [](TView* v, void*) -> Boolean { return (v->options & ofSelectable) == 0; }, nullptr);
    EXPECT_EQ(found, b);
    EXPECT_EQ(group->firstMatch(sfVisible, ofSelectable), d);
    // forEach survives the view it visits leaving the group.
    group->forEach(
        [](TView* v, void*) {
            // Only b matches. Removing it clears its links, so forEach must have read the next
            // view before the call.
            if (v->next != nullptr && (v->options & ofSelectable) == 0)
                v->owner->remove(v);
        },
        nullptr);
    EXPECT_EQ(b->owner, nullptr);
    TObject::destroy(b);
}

TEST_F(FocusTest, DataOfTheSubviewsGoesInInsertionOrder)
{
    class Field : public TView {
    public:
        Field(char aTag) : TView(TRect(0, 0, 1, 1)), tag(aTag) {}
        char tag;
        ushort dataSize() override { return 2; }
        void getData(void* rec) override
        {
            static_cast<char*>(rec)[0] = tag;
            static_cast<char*>(rec)[1] = '.';
        }
        void setData(void* rec) override { tag = static_cast<char*>(rec)[0]; }
    };
    TGroup* form = new TGroup(TRect(0, 0, 5, 5));
    Field* first = new Field('1');
    Field* second = new Field('2');
    form->insert(first);
    // A plain TView has a data size of 0 and takes no room in the record: 2 + 0 + 2 = 4.
    form->insert(new TView(TRect(0, 0, 1, 1)));
    form->insert(second);
    EXPECT_EQ(form->dataSize(), 4);
    // The fifth byte stays zero and ends the string after the four bytes written.
    char rec[5] = {};
    form->getData(rec);
    EXPECT_STREQ(rec, "1.2.");
    char in[] = "ab cd";
    // The first field gets "ab" and the second " c", since each starts where the previous one's
    // two bytes end.
    form->setData(in);
    EXPECT_EQ(first->tag, 'a');
    EXPECT_EQ(second->tag, ' ');
    TObject::destroy(form);
}

TEST(Geometry, LocalAndGlobalCoordinatesGoThroughEveryOwner)
{
    TGroup outer(TRect(5, 3, 50, 20));
    TGroup* inner = new TGroup(TRect(2, 4, 30, 15));
    TView* view = new TView(TRect(1, 1, 6, 3));
    outer.insert(inner);
    inner->insert(view);
    // The origins add up: 1 + 2 + 5 = 8 across and 1 + 4 + 3 = 8 down.
    EXPECT_EQ(view->makeGlobal({0, 0}), (TPoint{8, 8}));
    EXPECT_EQ(view->makeLocal({10, 9}), (TPoint{2, 1}));
    EXPECT_TRUE(view->mouseInView({8, 8}));
    // The view is 5 by 2 cells, so it covers columns 8 to 12 and rows 8 to 9; the far edges are
    // exclusive.
    EXPECT_TRUE(view->mouseInView({12, 9}));
    EXPECT_FALSE(view->mouseInView({13, 9}));
    EXPECT_FALSE(view->mouseInView({8, 10}));
    EXPECT_EQ(view->getClipRect(), TRect(0, 0, 5, 2));
    // The view spans columns 1 to 6 of inner, so a clip starting at column 3 cuts off its first
    // two: 3 - 1 = 2.
    inner->clip = TRect(3, 0, 30, 15);
    EXPECT_EQ(view->getClipRect(), TRect(2, 0, 5, 2));
}

} // namespace
