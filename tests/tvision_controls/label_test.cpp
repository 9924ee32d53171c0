/*
 * Checks how a label draws itself, reacts to its hotkey and to clicks, and follows the focus of
 * the field it is linked to. A test builds the dialog through the fixture, then queues keys,
 * clicks and checks on the driver before runDialog starts. The running dialog works through that
 * queue in order, so a check sees the state left by the input queued before it. Esc comes last
 * because it ends the modal loop.
 */
#include "tvision_controls/controlsharness.h"

#include <algorithm>

namespace {

// A label and an input line, then two buttons; the label linked to the field or not.
class LabelTest : public ControlsTest {
protected:
    void build(bool linked)
    {
        // The field is created before the label, whose constructor takes the link, but inserted
        // after it. Tab goes from the field to the OK button, which the tests below count on.
        dialog = new RecordingDialog(TRect(0, 0, 40, 12), "Labels");
        field = new TInputLine(TRect(2, 3, 30, 4), 20);
        label = new TLabel(TRect(2, 2, 12, 3), "~N~ame:", linked ? field : nullptr);
        dialog->insert(label);
        dialog->insert(field);
        okButton = new TButton(TRect(2, 8, 12, 10), "~O~K", cmOK, bfDefault);
        dialog->insert(okButton);
        cancelButton = new TButton(TRect(14, 8, 24, 10), "~C~ancel", cmCancel, bfNormal);
        dialog->insert(cancelButton);
    }

    RecordingDialog* dialog = nullptr;
    TLabel* label = nullptr;
    TInputLine* field = nullptr;
    TButton* okButton = nullptr;
    TButton* cancelButton = nullptr;
};

bool contains(const std::vector<ushort>& v, ushort x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(LabelTest, DrawsItsTextFromTheSecondCellWithTheHotkeyHighlighted)
{
    build(false);
    check([&] {
        EXPECT_EQ(textAt(label, 0, 0, 10), " Name:    ");
        EXPECT_EQ(attrAt(label, 0, 0), grayDialog::labelNormal);
        EXPECT_EQ(attrAt(label, 1, 0), grayDialog::labelShortcut);
        EXPECT_EQ(attrAt(label, 2, 0), grayDialog::labelNormal);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(LabelTest, UnlinkedLabelConsumesItsHotkeyAndChangesNothing)
{
    build(false);
    field->select();
    driver.key(kbAltN);
    check([&] {
        EXPECT_EQ(dialog->current, field);
        EXPECT_FALSE(contains(dialog->unhandledKeys, kbAltN));
    });
    // With a button focused, the plain letter reaches the label after the focused view.
    driver.key(kbTab);
    driver.type("n");
    check([&] {
        EXPECT_EQ(dialog->current, okButton);
        // The list is still empty after Alt-N, Tab and the plain letter, so none of the three got
        // past the views.
        EXPECT_TRUE(dialog->unhandledKeys.empty());
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(LabelTest, UnlinkedLabelConsumesClicksAndStaysUnlit)
{
    build(false);
    okButton->select();
    driver.click(at(label, 3, 0));
    check([&] {
        EXPECT_EQ(dialog->current, okButton);
        EXPECT_EQ(attrAt(label, 2, 0), grayDialog::labelNormal);
    });
    // Focusing the field leaves the label unlit too, since nothing links the two.
    driver.click(at(field, 3, 0));
    check([&] {
        EXPECT_EQ(dialog->current, field);
        EXPECT_EQ(attrAt(label, 2, 0), grayDialog::labelNormal);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(LabelTest, LinkedLabelFocusesItsLinkByAltHotkeyPlainHotkeyAndClick)
{
    build(true);
    okButton->select();
    driver.key(kbAltN);
    check([&] { EXPECT_EQ(dialog->current, field); });
    // Tab takes the focus off the field again; without it the next check would pass even if the
    // hotkey did nothing.
    driver.key(kbTab);
    driver.type("N");
    check([&] { EXPECT_EQ(dialog->current, field); });
    driver.key(kbTab);
    driver.click(at(label, 4, 0));
    check([&] { EXPECT_EQ(dialog->current, field); });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(LabelTest, PlainHotkeyIsTypedWhileAnInputLineHasTheFocus)
{
    build(true);
    field->select();
    driver.type("n");
    check([&] { EXPECT_STREQ(field->data, "n"); });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(LabelTest, LinkedLabelLightsWhileItsLinkHasTheFocus)
{
    build(true);
    field->select();
    check([&] {
        EXPECT_EQ(attrAt(label, 2, 0), grayDialog::labelLight);
        // The hotkey cell keeps its own colour while the rest of the text lights up.
        EXPECT_EQ(attrAt(label, 1, 0), grayDialog::labelShortcut);
    });
    driver.key(kbTab);
    check([&] { EXPECT_EQ(attrAt(label, 2, 0), grayDialog::labelNormal); });
    driver.key(kbEsc);
    runDialog(dialog);
}

} // namespace
