/*
 * Checks how a TButton draws itself, which keys and mouse actions press it, and how its command is
 * sent. Apart from the test that calls press() directly, each test builds a dialog, queues input
 * and checks on the driver, and then runs the dialog, which plays that script in order. A check
 * therefore sees the screen as the input queued before it left it, and the script has to finish
 * with something that ends the dialog, usually Esc. Presses of the probe button are read from the
 * commands the dialog records.
 */
#include "tvision_controls/controlsharness.h"

#include <algorithm>

namespace {

// Commands above 255 lie outside the command set and always count as enabled.
const ushort cmProbeButton = 300;
const ushort cmSwitchable = 200; // below 256, so that the command set can disable it

// An input line, then two buttons: "~O~K" (default) and "~P~robe" (cmProbeButton); the dialog records
// the commands that come back unhandled, so a pressed Probe shows there.
class ButtonTest : public ControlsTest {
protected:
    // The last focusable view inserted takes the focus, so a test that needs another one focused
    // calls select() after build(). With these sizes the face of OK covers columns 1 to 8 and that
    // of Probe columns 1 to 10, both on row 0 with the shadow on row 1.
    void build(ushort probeFlags = bfNormal, ushort probeCommand = cmProbeButton)
    {
        dialog = new RecordingDialog(TRect(0, 0, 40, 12), "Buttons");
        field = new TInputLine(TRect(2, 2, 30, 3), 20);
        dialog->insert(field);
        okButton = new TButton(TRect(2, 8, 12, 10), "~O~K", cmOK, bfDefault);
        dialog->insert(okButton);
        probeButton = new TButton(TRect(14, 8, 26, 10), "~P~robe", probeCommand, probeFlags);
        dialog->insert(probeButton);
    }
    // Works because cmProbeButton is no command that ends a dialog: TDialog leaves it in the
    // event, and RecordingDialog notes it. A press sent as a broadcast is not counted.
    int probePresses() const
    {
        return int(std::count(dialog->unhandledCommands.begin(), dialog->unhandledCommands.end(),
                              cmProbeButton));
    }

    RecordingDialog* dialog = nullptr;
    TInputLine* field = nullptr;
    TButton* okButton = nullptr;
    TButton* probeButton = nullptr;
};

TEST_F(ButtonTest, DrawsFaceTitleAndShadow)
{
    build();
    // The focus must be on a view that is no button, or OK would not be drawn in the default
    // button's colour.
    field->select();
    check([&] {
        TButton* b = okButton;
        // Face: columns 1 to 8 of the first row; the title centred in it.
        EXPECT_EQ(textAt(b, 0, 0, 10), "    OK   \u2584");
        EXPECT_EQ(attrAt(b, 0, 0), grayDialog::buttonShadow);
        for (int x = 1; x <= 8; x++) {
            // Two letters centred in eight face cells leave three blanks on each side, so the O
            // stands in column 4. As the shortcut letter it has a colour of its own, checked after
            // the loop.
            if (x != 4) {
                EXPECT_EQ(attrAt(b, x, 0), grayDialog::buttonDefault) << x;
            }
        }
        EXPECT_EQ(attrAt(b, 4, 0), grayDialog::buttonShortcut);
        EXPECT_EQ(attrAt(b, 9, 0), grayDialog::buttonShadow);
        // The shadow below, shifted right by two cells.
        EXPECT_EQ(textAt(b, 0, 1, 10), "  \u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580");
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(attrAt(b, x, 1), grayDialog::buttonShadow) << x;
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(ButtonTest, TallerButtonShowsTheTitleOnTheMiddleRowAndAFullBlockShadow)
{
    TDialog* d = new TDialog(TRect(0, 0, 30, 10), "B");
    // Four rows high: rows 0 to 2 are the face and row 3 is the shadow under it, which makes row 1
    // the middle.
    TButton* tall = new TButton(TRect(2, 2, 12, 6), "Go", cmProbeButton, bfNormal);
    d->insert(tall);
    check([&] {
        // The shadow at the right begins half a cell down in the top row and is solid in the rows
        // below it.
        EXPECT_EQ(charAt(tall, 9, 0), glyph::lowerHalf);
        EXPECT_EQ(charAt(tall, 9, 1), glyph::fullBlock);
        EXPECT_EQ(charAt(tall, 9, 2), glyph::fullBlock);
        EXPECT_EQ(textAt(tall, 1, 1, 8), "   Go   ");
        EXPECT_EQ(textAt(tall, 1, 0, 8), std::string(8, ' '));
        EXPECT_EQ(charAt(tall, 2, 3), glyph::upperHalf);
    });
    driver.key(kbEsc);
    runDialog(d);
}

TEST_F(ButtonTest, LeftJustifiedTitleStartsInTheFacesSecondCell)
{
    build(bfLeftJust);
    // Centring five letters in ten face cells would leave at least two blanks before the P;
    // left-justified there is just one.
    check([&] { EXPECT_EQ(textAt(probeButton, 1, 0, 7), " Probe "); });
    driver.key(kbEsc);
    runDialog(dialog);
}

struct ColourCase {
    const char* name;
    int focus; // 0: the input line, 1: OK, 2: Probe
    TColorAttr ok;
    TColorAttr probe;
};
// GoogleTest finds this function through the argument's namespace and shows the case by its name;
// without it a failure message would print the bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonColourTest : public ButtonTest, public ::testing::WithParamInterface<ColourCase> {};

// A focused button shows as the default one; the real default gets its role back when the
// focus goes to a view that is no button.
TEST_P(ButtonColourTest, FaceColourFollowsFocusAndDefaultRole)
{
    const ColourCase& c = GetParam();
    build();
    // The order must match the numbers that ColourCase::focus uses.
    TView* focus[] = {field, okButton, probeButton};
    focus[c.focus]->select();
    check([&] {
        // Column 2 is a blank of the face in both buttons, so the colour of a shortcut letter
        // cannot be read by mistake.
        EXPECT_EQ(attrAt(okButton, 2, 0), c.ok);
        EXPECT_EQ(attrAt(probeButton, 2, 0), c.probe);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonColourTest,
    ::testing::Values(ColourCase{"FieldFocused", 0, grayDialog::buttonDefault, grayDialog::buttonNormal},
                      ColourCase{"DefaultFocused", 1, grayDialog::buttonFocused, grayDialog::buttonNormal},
                      ColourCase{"OtherFocused", 2, grayDialog::buttonNormal, grayDialog::buttonFocused}),
    [](const ::testing::TestParamInfo<ColourCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(ButtonTest, EnterPressesTheFocusedButtonElseTheDefaultOne)
{
    build();
    // OK still carries bfDefault, but the focused button has taken over the default role, so the
    // first Enter goes to Probe.
    probeButton->select();
    driver.key(kbEnter);
    check([&] { EXPECT_EQ(probePresses(), 1); });
    driver.key(kbShiftTab);
    driver.key(kbShiftTab); // to the input line: OK is the default again
    driver.key(kbEnter);
    // Ending with cmOK proves that the second Enter pressed OK, since another press of Probe would
    // leave the dialog running.
    EXPECT_EQ(runDialog(dialog), cmOK);
}

// One key or one typed text, the view that has the focus when it comes, and the outcome: whether
// Probe is pressed and which command ends the dialog.
struct PressCase {
    const char* name;
    int focus; // 0: the input line, 1: OK, 2: Probe
    ushort keyCode;
    const char* typed; // used when keyCode is 0
    bool pressed;
    ushort endsWith = cmCancel; // cmOK when the key presses OK, else Esc ends the dialog
};
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonPressKeyTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressKeyTest, PressedOrNot)
{
    const PressCase& c = GetParam();
    build();
    TView* focus[] = {field, okButton, probeButton};
    focus[c.focus]->select();
    if (c.keyCode != 0)
        driver.key(c.keyCode);
    else
        driver.type(c.typed);
    // A key that presses OK ends the dialog by itself, so an Esc behind it would never be read.
    if (c.endsWith != cmOK)
        driver.key(kbEsc);
    // The presses are counted in the callback, not in a queued check, because the dialog may end
    // before a check behind the key gets its turn.
    EXPECT_EQ(runDialog(dialog, [&](ushort) { EXPECT_EQ(probePresses(), c.pressed ? 1 : 0); }),
              c.endsWith);
}

// A plain letter presses Probe only when the focused view leaves it unused: an input line takes it
// as text, a button lets it pass. Alt with the letter works from both. Space belongs to the
// focused button, so with OK focused it ends the dialog with cmOK and Probe stays unpressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPressKeyTest,
    ::testing::Values(PressCase{"AltLetterWhileFieldFocused", 0, kbAltP, nullptr, true},
                      PressCase{"AltLetterWhileOtherButtonFocused", 1, kbAltP, nullptr, true},
                      PressCase{"PlainLetterWhileOtherButtonFocused", 1, 0, "p", true},
                      PressCase{"UpperCaseLetterWhileOtherButtonFocused", 1, 0, "P", true},
                      PressCase{"PlainLetterWhileItselfFocused", 2, 0, "p", true},
                      PressCase{"PlainLetterIsTypedWhileFieldFocused", 0, 0, "p", false},
                      PressCase{"SpaceWhileFocused", 2, 0, " ", true},
                      PressCase{"SpaceWhileAnotherButtonFocused", 1, 0, " ", false, cmOK},
                      PressCase{"OtherLetter", 1, 0, "x", false}),
    [](const ::testing::TestParamInfo<PressCase>& testInfo) {
        // The name becomes part of the test's name, so it must be unique in the table and hold
        // only letters, digits and underscores.
        return std::string(testInfo.param.name);
    });

// Completes the case PlainLetterIsTypedWhileFieldFocused: it is not enough that Probe stays
// unpressed, the letter must also arrive in the line.
TEST_F(ButtonTest, PlainLetterTypedIntoFocusedField)
{
    build();
    field->select();
    driver.type("p");
    check([&] { EXPECT_STREQ(field->data, "p"); });
    driver.key(kbEsc);
    runDialog(dialog);
}

// Both points count from the button's top left corner and may lie outside its face or outside the
// button.
struct MouseCase {
    const char* name;
    TPoint down; // in the button
    TPoint up;
    bool pressed;
};
void PrintTo(const MouseCase& c, std::ostream* os)
{
    *os << c.name;
}

// With the face on columns 1 to 10 of row 0, {9, 0} is still on it, while {0, 0} is the edge left
// of it and {5, 1} the shadow. {5, 3} is below the button, which has only rows 0 and 1.
class ButtonMouseTest : public ButtonTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ButtonMouseTest, PressedByAReleaseOnTheFace)
{
    const MouseCase& c = GetParam();
    build();
    field->select();
    driver.mouseDown(at(probeButton, c.down.x, c.down.y));
    driver.mouseMove(at(probeButton, c.up.x, c.up.y));
    driver.mouseUp(at(probeButton, c.up.x, c.up.y));
    check([&] { EXPECT_EQ(probePresses(), c.pressed ? 1 : 0); });
    driver.key(kbEsc);
    runDialog(dialog);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonMouseTest,
    ::testing::Values(MouseCase{"ClickOnFace", {5, 0}, {5, 0}, true},
                      MouseCase{"ReleaseElsewhereOnFace", {2, 0}, {9, 0}, true},
                      MouseCase{"ReleaseOutside", {5, 0}, {5, 3}, false},
                      MouseCase{"PressOnLeftEdge", {0, 0}, {0, 0}, false},
                      MouseCase{"PressOnShadowBelow", {5, 1}, {5, 1}, false}),
    [](const ::testing::TestParamInfo<MouseCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(ButtonTest, FaceShowsPressedWhileTheMouseIsDownOnIt)
{
    build();
    driver.mouseDown(at(probeButton, 5, 0));
    // This check runs between press and release, while the button itself is still fetching mouse
    // events and waiting for the release.
    check([&] {
        // Pressed: the face moves right by one cell and the shadow gives way to blanks.
        EXPECT_EQ(attrAt(probeButton, 1, 0), grayDialog::buttonShadow);
        EXPECT_EQ(charAt(probeButton, 11, 0), uint32_t(' '));
        EXPECT_EQ(textAt(probeButton, 0, 1, 12), std::string(12, ' '));
    });
    driver.mouseUp(at(probeButton, 5, 0));
    check([&] {
        EXPECT_EQ(charAt(probeButton, 11, 0), glyph::lowerHalf);
        EXPECT_EQ(probePresses(), 1);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(ButtonTest, BroadcastButtonBroadcastsItsCommandInsteadOfQueuingIt)
{
    // With bfBroadcast the command goes to the dialog's subviews as a broadcast, so a listening
    // view has to be among them to notice it.
    build(bfBroadcast);
    BroadcastProbe* probe = new BroadcastProbe;
    dialog->insert(probe);
    field->select();
    driver.key(kbAltP);
    check([&] {
        EXPECT_EQ(probe->count(cmProbeButton), 1);
        EXPECT_EQ(probe->lastInfo(cmProbeButton), probeButton);
        EXPECT_EQ(probePresses(), 0);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

TEST_F(ButtonTest, PressQueuesTheCommandWithTheButtonAsInfo)
{
    build();
    probeButton->press();
    TEvent event;
    // No dialog is running that would fetch the event, so the test takes it from the application
    // itself.
    TProgram::application->getEvent(event);
    EXPECT_EQ(event.what, evCommand);
    EXPECT_EQ(event.message.command, cmProbeButton);
    EXPECT_EQ(event.message.infoPtr, probeButton);
    // This dialog never goes through runDialog, so the test destroys it, and its subviews with it.
    TObject::destroy(dialog);
}

TEST_F(ButtonTest, DisabledWhenItsCommandIsDisabled)
{
    // The command must be off before build(): a button looks at the command set when it is
    // constructed, and later only when cmCommandSetChanged is broadcast.
    TView::disableCommand(cmSwitchable);
    build(bfNormal, cmSwitchable);
    field->select();
    driver.key(kbAltP);
    driver.click(at(probeButton, 5, 0));
    check([&] {
        EXPECT_TRUE(probeButton->getState(sfDisabled));
        EXPECT_EQ(attrAt(probeButton, 2, 0), grayDialog::buttonDisabled);
        EXPECT_TRUE(dialog->unhandledCommands.empty());
        // The command set is shared by all views, so enabling the command here also puts it back
        // for whatever runs later.
        TView::enableCommand(cmSwitchable);
        // The application would send this broadcast when idle; sending it here updates the button
        // before the next key of the script.
        message(dialog, evBroadcast, cmCommandSetChanged, nullptr);
    });
    driver.key(kbAltP);
    check([&] {
        EXPECT_FALSE(probeButton->getState(sfDisabled));
        EXPECT_EQ(attrAt(probeButton, 2, 0), grayDialog::buttonNormal);
        // One entry in all: the key and the click made while the command was disabled left nothing
        // behind.
        ASSERT_EQ(dialog->unhandledCommands.size(), 1u);
        EXPECT_EQ(dialog->unhandledCommands[0], cmSwitchable);
    });
    driver.key(kbEsc);
    runDialog(dialog);
}

} // namespace
