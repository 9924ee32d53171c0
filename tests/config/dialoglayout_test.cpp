/*
 * Pins down how the configuration manager and the entry editor look and how Tab moves through
 * them. Each test first queues a script of checks and keys on the driver and then runs the dialog,
 * during which the script is played. The layout tests compare the whole screen with a picture,
 * while the tab-order test turns the focused view into text and compares it with a table. Each
 * script ends with Esc, because the run lasts until the script closes the dialog.
 */
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/tconfigdialog.h"
#include "config/teditentrydialog.h"
#include "launcher/tprogramlistbox.h"

namespace {

// Corner b lies one past the last column and row, as in any TRect: "(2, 2, 65, 14)" is 63 columns
// wide and 12 rows high.
std::string rectText(const TRect& r)
{
    std::ostringstream out;
    out << '(' << r.a.x << ", " << r.a.y << ", " << r.b.x << ", " << r.b.y << ')';
    return out.str();
}

// A view as the tab-order cases name it: its kind, rectangle and title or length.
std::string describe(TView* view)
{
    // The bounds are relative to the dialog, not the screen, so the expected texts hold wherever
    // the dialog stands on the desktop. Button titles keep their tildes, as in "button (2, 15, 11,
    // 17) ~A~dd".
    std::string bounds = rectText(view->getBounds());
    if (TButton* button = dynamic_cast<TButton*>(view))
        return "button " + bounds + " " + button->title;
    if (TInputLine* input = dynamic_cast<TInputLine*>(view))
        return "input " + bounds + " max" + std::to_string(input->maxLen);
    if (dynamic_cast<TProgramListBox*>(view))
        return "list " + bounds;
    // A view of another kind still gets a text, so a focus that strays there shows up in the
    // failure message with its position.
    return "other " + bounds;
}

// The focused view of the dialog in front, described.
std::string currentView()
{
    // With no dialog or no focused view the text is "(none)", which matches no entry of the table,
    // so the check fails instead of following a null pointer.
    TGroup* dialog = frontModalDialog();
    return dialog && dialog->current ? describe(dialog->current) : "(none)";
}

using DialogLayout = ConfigHarness;

TEST_F(DialogLayout, ConfigurationManager)
{
    // The catalogue is set before the dialog is constructed at the end of the test; its single
    // entry is the "0) Alpha" row in the picture.
    setCatalogue({{"Alpha", "a.exe", ""}});
    driver.check([this] {
        TDialog* dialog = frontModalDialog();
        // A failed ASSERT leaves only this lambda, not the test, so the Esc queued after it can
        // still close the dialog.
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->title, managerTitle);
        EXPECT_TRUE((dialog->flags & wfMove) && (dialog->flags & wfClose));
        // The picture is the full screen of 25 rows, from the menu bar to the status line. The
        // dialog's frame starts at column 5 on screen row 3, so the list at row 2 of the dialog
        // begins on screen row 5.
        expectScreen({
            "  Zentravox Launcher  Help",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░╔═[■]══════════════════ Configuration Manager ═══════════════════════╗░░░░░",
            "░░░░░║                                                                    ║░░░░░",
            "░░░░░║  0) Alpha                      │                               ▲   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▓   ║░░░░░",
            "░░░░░║                                │                               ▼   ║░░░░░",
            "░░░░░║                                                                    ║░░░░░",
            "░░░░░║    Add  ▄     Edit   ▄    Delete  ▄   Save & Close ▄    Cancel   ▄ ║░░░░░",
            "░░░░░║   ▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀ ║░░░░░",
            "░░░░░╚════════════════════════════════════════════════════════════════════╝░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            " Enter Launch  0-9,a-z Hotkeys  Alt-X Exit",
        });
    });
    // Queued before the run starts: runConfigDialog returns only once the script has closed the
    // dialog.
    driver.key(kbEsc);
    runConfigDialog();
}

TEST_F(DialogLayout, EntryEditor)
{
    driver.check([this] {
        TDialog* dialog = frontModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE((dialog->flags & wfMove) && (dialog->flags & wfClose));
        // Rows are counted inside the dialog, whose frame starts on screen row 4, so rows 3, 6 and
        // 9 are screen rows 7, 10 and 13 in the picture below. A change to a field's limit or row
        // must be made here and in the tab-order table too, where the same fields appear as max511
        // and max1023.
        EXPECT_EQ(inputAtRow(dialog, 3)->maxLen, 511);
        EXPECT_EQ(inputAtRow(dialog, 6)->maxLen, 1023);
        EXPECT_EQ(inputAtRow(dialog, 9)->maxLen, 1023);
        // The path row looks one column too wide in the source because the escaped backslash is
        // two characters here and one on screen.
        expectScreen({
            "  Zentravox Launcher  Help",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░╔═[■]══════════════════ Edit Program ══════════════════════╗░░░░░░░░░░",
            "░░░░░░░░░░║                                                          ║░░░░░░░░░░",
            "░░░░░░░░░░║  Name:                                                   ║░░░░░░░░░░",
            "░░░░░░░░░░║  Doom                                                    ║░░░░░░░░░░",
            "░░░░░░░░░░║                                                          ║░░░░░░░░░░",
            "░░░░░░░░░░║  Command:                                                ║░░░░░░░░░░",
            "░░░░░░░░░░║  doom.exe                                                ║░░░░░░░░░░",
            "░░░░░░░░░░║                                                          ║░░░░░░░░░░",
            "░░░░░░░░░░║  Path:                                                   ║░░░░░░░░░░",
            "░░░░░░░░░░║  C:\\GAMES                                                ║░░░░░░░░░░",
            "░░░░░░░░░░║                                                          ║░░░░░░░░░░",
            "░░░░░░░░░░║                  OK   ▄    Cancel ▄                      ║░░░░░░░░░░",
            "░░░░░░░░░░║                ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀                      ║░░░░░░░░░░",
            "░░░░░░░░░░╚══════════════════════════════════════════════════════════╝░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
            " Enter Launch  0-9,a-z Hotkeys  Alt-X Exit",
        });
    });
    driver.key(kbEsc);
    // The three texts passed here are the ones the picture shows under Name, Command and Path.
    runDialog(new TEditEntryDialog(editEntryTitle, "Doom", "doom.exe", "C:\\GAMES"));
}

// One dialog with the walk that Tab is expected to make through it, each stop written as
// describe() gives it.
struct TabOrderCase {
    const char* name;
    // A function rather than a ready dialog, so that the dialog is made inside the test body, once
    // the fixture has set up the shell, and not while the table below is initialised.
    TDialog* (*open)();
    // The focus at opening first, then where each Tab takes it.
    std::vector<std::string> order;
};
void PrintTo(const TabOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

// The casts make each lambda return TDialog*, which it must do exactly to convert to the type of
// open. The editor's walk starts at Cancel, the view focused at opening, so its first Tab already
// wraps round to the Name field.
const TabOrderCase tabOrderCases[] = {
    {"ConfigurationManager",
     [] { return static_cast<TDialog*>(new TConfigDialog); },
     {
         "list (2, 2, 65, 14)",
         "button (2, 15, 11, 17) ~A~dd",
         "button (12, 15, 24, 17) ~E~dit",
         "button (25, 15, 37, 17) ~D~elete",
         "button (38, 15, 54, 17) ~S~ave & Close",
         "button (55, 15, 68, 17) ~C~ancel",
     }},
    {"EntryEditor",
     [] { return static_cast<TDialog*>(new TEditEntryDialog(addEntryTitle, "", "", "")); },
     {
         "button (27, 11, 37, 13) ~C~ancel",
         "input (2, 3, 56, 4) max511",
         "input (2, 6, 56, 7) max1023",
         "input (2, 9, 56, 10) max1023",
         "button (15, 11, 25, 13) ~O~K",
     }},
};

class DialogTabOrder : public ConfigHarness, public ::testing::WithParamInterface<TabOrderCase> {};

// Tab walks the selectable views in insertion order and wraps round; Shift-Tab walks back.
TEST_P(DialogTabOrder, TabWalksTheViewsInInsertionOrderAndShiftTabWalksBack)
{
    // The reference stays valid while the script is played, since the parameter outlives the test
    // body.
    const std::vector<std::string>& order = GetParam().order;
    setCatalogue({{"Alpha", "a.exe", ""}});
    // Goes one step past the end to prove the wrap. With the manager's 6 views, i runs from 0 to
    // 6: the check at 6 expects order[0] again, and the Tab after it moves on to order[1].
    for (size_t i = 0; i <= order.size(); ++i) {
        const std::string expected = order[i % order.size()];
        // The expected text is captured by value, because the check runs later, inside runDialog,
        // when this variable is gone. The check comes before the key, so the first one sees the
        // focus at opening.
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Tab"; }).key(kbTab);
    }
    // Undoes the Tabs one by one. With 6 views, 7 Tabs have left the focus on order[1]; i then
    // runs from 6 down to 0, so the first Shift-Tab must reach order[0], the next order[5], and
    // the last order[0] again.
    for (size_t i = order.size() + 1; i-- > 0;) {
        driver.key(kbShiftTab);
        const std::string expected = order[i % order.size()];
        driver.check([expected] { EXPECT_EQ(currentView(), expected) << "after Shift-Tab"; });
    }
    driver.key(kbEsc);
    runDialog(GetParam().open());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTabOrder, ::testing::ValuesIn(tabOrderCases),
                         [](const ::testing::TestParamInfo<TabOrderCase>& testInfo) {
                             // The name becomes part of the test's name, where GoogleTest takes no
                             // spaces or punctuation, so the names in the table are single words.
                             return std::string(testInfo.param.name);
                         });

} // namespace
