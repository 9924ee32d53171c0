#include "config/configharness.h"

#define Uses_TFrame
#define Uses_TKeys
#define Uses_TLabel
#define Uses_TScrollBar
#define Uses_TStaticText
#include <tvision/tv.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/zentravox.h"
#include "config/tconfigdialog.h"
#include "config/teditentrydialog.h"
#include "launcher/tprogramlistbox.h"

namespace {

// A button's command and flags and a label's link are protected; a pointer to member taken in a
// derived class reads them on any button or label.
struct ButtonFields : TButton {
    static ushort TButton::*commandMember() { return &ButtonFields::command; }
    static uchar TButton::*flagsMember() { return &ButtonFields::flags; }
};
struct LabelFields : TLabel {
    static TView* TLabel::*linkMember() { return &LabelFields::link; }
};

std::string rectText(const TRect& r)
{
    std::ostringstream out;
    out << '(' << r.a.x << ", " << r.a.y << ", " << r.b.x << ", " << r.b.y << ')';
    return out.str();
}

std::string staticText(TStaticText* text)
{
    std::vector<char> buffer(256, '\0');
    text->getText(buffer.data());
    return buffer.data();
}

// One line per subview, in insertion order: its kind, rectangle and what else defines it.
std::string describe(TView* view)
{
    std::string bounds = rectText(view->getBounds());
    if (TButton* button = dynamic_cast<TButton*>(view))
        return "button " + bounds + " " + button->title + " cm" + std::to_string(button->*ButtonFields::commandMember()) +
               " flags" + std::to_string(int(button->*ButtonFields::flagsMember()));
    if (TLabel* label = dynamic_cast<TLabel*>(view))
        return "label " + bounds + " " + staticText(label) + (label->*LabelFields::linkMember() ? " linked" : " unlinked");
    if (TInputLine* input = dynamic_cast<TInputLine*>(view))
        return "input " + bounds + " max" + std::to_string(input->maxLen);
    if (TProgramListBox* list = dynamic_cast<TProgramListBox*>(view))
        return "list " + bounds + " cols" + std::to_string(list->numCols) +
               (list->vScrollBar && list->vScrollBar->owner == list->owner ? " with bar" : " without bar");
    if (dynamic_cast<TScrollBar*>(view))
        return "scrollbar " + bounds;
    return "other " + bounds;
}

// The subviews a constructor inserted, oldest first; the frame comes first and is left out.
std::vector<std::string> insertedViews(TGroup* dialog)
{
    std::vector<std::string> views;
    TView* newest = dialog->first();
    for (TView* p = newest; p; p = p->next == newest ? nullptr : p->next)
        if (!dynamic_cast<TFrame*>(p))
            views.push_back(describe(p));
    std::reverse(views.begin(), views.end());
    return views;
}

// The focused view of the dialog in front, described.
std::string currentView()
{
    TGroup* dialog = frontModalDialog();
    return dialog && dialog->current ? describe(dialog->current) : "(none)";
}

using DialogLayout = ConfigHarness;

TEST_F(DialogLayout, ConfigurationManager)
{
    setCatalogue({{"Alpha", "a.exe", ""}});
    TConfigDialog* dialog = new TConfigDialog;
    EXPECT_EQ(rectText(dialog->getBounds()), "(5, 2, 75, 20)");
    EXPECT_STREQ(dialog->title, MANAGER_TITLE);
    EXPECT_EQ(insertedViews(dialog), (std::vector<std::string>{
                                         "scrollbar (65, 2, 66, 14)",
                                         "list (2, 2, 65, 14) cols2 with bar",
                                         "button (2, 15, 11, 17) ~A~dd cm103 flags0",
                                         "button (12, 15, 24, 17) ~E~dit cm104 flags0",
                                         "button (25, 15, 37, 17) ~D~elete cm105 flags0",
                                         "button (38, 15, 54, 17) ~S~ave & Close cm106 flags0",
                                         "button (55, 15, 68, 17) ~C~ancel cm11 flags0",
                                     }));
    EXPECT_TRUE((dialog->flags & wfMove) && (dialog->flags & wfClose));
    TObject::destroy(dialog);
}

TEST_F(DialogLayout, EntryEditor)
{
    TEditEntryDialog* dialog = new TEditEntryDialog(EDIT_ENTRY_TITLE, "n", "c", "p");
    EXPECT_EQ(rectText(dialog->getBounds()), "(10, 3, 70, 17)");
    EXPECT_STREQ(dialog->title, EDIT_ENTRY_TITLE);
    EXPECT_EQ(insertedViews(dialog), (std::vector<std::string>{
                                         "label (2, 2, 12, 3) ~N~ame: unlinked",
                                         "input (2, 3, 56, 4) max511",
                                         "label (2, 5, 12, 6) ~C~ommand: unlinked",
                                         "input (2, 6, 56, 7) max1023",
                                         "label (2, 8, 12, 9) ~P~ath: unlinked",
                                         "input (2, 9, 56, 10) max1023",
                                         "button (15, 11, 25, 13) ~O~K cm10 flags1",
                                         "button (27, 11, 37, 13) ~C~ancel cm11 flags0",
                                     }));
    EXPECT_TRUE((dialog->flags & wfMove) && (dialog->flags & wfClose));
    TObject::destroy(dialog);
}

// Tab walks the selectable views in insertion order and wraps round; Shift-Tab walks back.
TEST_F(DialogLayout, ConfigurationManagerTabOrder)
{
    const std::vector<std::string> order = {
        "list (2, 2, 65, 14) cols2 with bar",
        "button (2, 15, 11, 17) ~A~dd cm103 flags0",
        "button (12, 15, 24, 17) ~E~dit cm104 flags0",
        "button (25, 15, 37, 17) ~D~elete cm105 flags0",
        "button (38, 15, 54, 17) ~S~ave & Close cm106 flags0",
        "button (55, 15, 68, 17) ~C~ancel cm11 flags0",
    };
    setCatalogue({{"Alpha", "a.exe", ""}});
    for (size_t i = 0; i <= order.size(); ++i) {
        const std::string expected = order[i % order.size()];
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Tab"; }).key(kbTab);
    }
    for (size_t i = order.size() + 1; i-- > 0;) {
        driver.key(kbShiftTab);
        const std::string expected = order[i % order.size()];
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Shift-Tab"; });
    }
    driver.key(kbEsc);
    runConfigDialog();
}

TEST_F(DialogLayout, EntryEditorTabOrder)
{
    const std::vector<std::string> order = {
        "button (27, 11, 37, 13) ~C~ancel cm11 flags0",  // where the focus rests at opening
        "input (2, 3, 56, 4) max511",
        "input (2, 6, 56, 7) max1023",
        "input (2, 9, 56, 10) max1023",
        "button (15, 11, 25, 13) ~O~K cm10 flags1",
    };
    for (size_t i = 0; i <= order.size(); ++i) {
        const std::string expected = order[i % order.size()];
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Tab"; }).key(kbTab);
    }
    for (size_t i = order.size() + 1; i-- > 0;) {
        driver.key(kbShiftTab);
        const std::string expected = order[i % order.size()];
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Shift-Tab"; });
    }
    driver.key(kbEsc);
    runDialog(new TEditEntryDialog(ADD_ENTRY_TITLE, "", "", ""));
}

} // namespace
