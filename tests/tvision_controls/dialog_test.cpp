/*
 * Checks when a TDialog ends, with which command, and what it leaves to others. Most tests queue
 * commands or keys first and then run the dialog modally, taking the result of runDialog as the
 * proof of how it ended. Two helper views look on from inside: one refuses to let the dialog end,
 * the other listens to broadcasts. The last test inserts a dialog without running it, because the
 * ending commands mean something only to a modal one.
 */
#include "tvision_controls/controlsharness.h"

#include <algorithm>

namespace {

using DialogTest = ControlsTest;

// A view that refuses every ending command until told otherwise.
class Refuser : public TView {
public:
    // It has no area, so it covers nothing and gets no mouse clicks; being a subview is enough to
    // be asked by the dialog's valid().
    Refuser() : TView(TRect(0, 0, 0, 0)) {}
    Boolean valid(ushort command) override
    {
        // The question is noted before it is answered, so refused commands are listed too.
        asked.push_back(command);
        return accept;
    }
    bool accept = false;
    std::vector<ushort> asked;
};

struct EndCase {
    const char* name;
    ushort command;
};
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogEndTest : public ControlsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEndTest, EndingCommandEndsTheModalDialogWithItself)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    // The command waits in the script until the dialog runs and fetches it as its first event.
    driver.event(commandEvent(GetParam().command));
    EXPECT_EQ(runDialog(dialog), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogEndTest,
                         ::testing::Values(EndCase{"OK", cmOK}, EndCase{"Cancel", cmCancel},
                                           EndCase{"Yes", cmYes}, EndCase{"No", cmNo}),
                         [](const ::testing::TestParamInfo<EndCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST_F(DialogTest, EscEndsWithCancel)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(DialogTest, CloseCommandEndsAModalDialogWithCancel)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    // A modal window does not close itself on cmClose but issues cmCancel in its place, so the
    // caller sees an ordinary cancel.
    driver.event(commandEvent(cmClose));
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(DialogTest, OtherCommandsAndKeysPassThrough)
{
    RecordingDialog* dialog = new RecordingDialog(TRect(0, 0, 30, 8), "D");
    driver.event(commandEvent(cmQuit));
    driver.key(kbF5);
    // Both events must have come back by now, and the dialog must still be running to reach this
    // check and the Esc after it.
    check([&] {
        ASSERT_EQ(dialog->unhandledCommands.size(), 1u);
        EXPECT_EQ(dialog->unhandledCommands[0], cmQuit);
        ASSERT_EQ(dialog->unhandledKeys.size(), 1u);
        EXPECT_EQ(dialog->unhandledKeys[0], kbF5);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(DialogTest, EnterBroadcastsDefaultWhichTheDefaultButtonTakes)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    dialog->insert(new TButton(TRect(2, 4, 12, 6), "~O~K", cmOK, bfDefault));
    // This button ends the dialog with another command, so a result of cmNo would show that the
    // wrong one took the Enter.
    dialog->insert(new TButton(TRect(14, 4, 24, 6), "~S~top", cmNo, bfNormal));
    // Focus on a view that is no button, so that the default button keeps its role.
    TInputLine* field = new TInputLine(TRect(2, 2, 20, 3), 10);
    dialog->insert(field);
    driver.key(kbEnter);
    EXPECT_EQ(runDialog(dialog), cmOK);
}

TEST_F(DialogTest, EnterWithoutDefaultButtonDoesNothing)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    BroadcastProbe* probe = new BroadcastProbe;
    dialog->insert(probe);
    dialog->insert(new TInputLine(TRect(2, 2, 20, 3), 10));
    driver.key(kbEnter);
    // The broadcast goes out even though no view answers it, and the dialog stays open.
    check([&] { EXPECT_EQ(probe->count(cmDefault), 1); });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog), cmCancel);
}

TEST_F(DialogTest, RefusedCommandKeepsTheDialogRunning)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    Refuser* refuser = new Refuser;
    dialog->insert(refuser);
    driver.event(commandEvent(cmOK));
    check([&] {
        ASSERT_FALSE(refuser->asked.empty());
        // The last question is the one that counts, as the view may have been asked about other
        // commands earlier.
        EXPECT_EQ(refuser->asked.back(), cmOK);
        // From here on the view agrees, so the cmYes that follows can end the same dialog.
        refuser->accept = true;
    });
    driver.event(commandEvent(cmYes));
    EXPECT_EQ(runDialog(dialog), cmYes);
}

TEST_F(DialogTest, CancelIsAcceptedWithoutAskingSubviews)
{
    TDialog* dialog = new TDialog(TRect(0, 0, 30, 8), "D");
    Refuser* refuser = new Refuser;
    dialog->insert(refuser);
    // valid() can be asked before the dialog runs: cancel is accepted at once, while cmOK goes to
    // the subviews and is refused.
    EXPECT_TRUE(dialog->valid(cmCancel));
    EXPECT_TRUE(refuser->asked.empty());
    EXPECT_FALSE(dialog->valid(cmOK));
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(dialog,
                        [&](ushort) {
                            // The list already holds the cmOK asked above, so the check counts
                            // cancels instead of expecting an empty list.
                            EXPECT_EQ(
                                std::count(refuser->asked.begin(), refuser->asked.end(), cmCancel),
                                0);
                        }),
              cmCancel);
}

TEST_F(DialogTest, EndingCommandsDoNothingInAModelessDialog)
{
    RecordingDialog* dialog = new RecordingDialog(TRect(0, 0, 30, 8), "D");
    // Inserting instead of running leaves sfModal off, and that flag decides whether an ending
    // command has any effect.
    TProgram::deskTop->insert(dialog);
    TEvent ok = commandEvent(cmOK);
    dialog->handleEvent(ok);
    // An event that was used would have been cleared; this one must still be a command.
    EXPECT_EQ(ok.what, evCommand);
    EXPECT_EQ(dialog->unhandledCommands.size(), 1u);
    TObject::destroy(dialog);
}

} // namespace
