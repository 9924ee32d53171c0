// Pasted keys (kbPaste) are text: an input line inserts them, nothing else acts on them.
#include "tvision_controls/controlsharness.h"

#include <string>

namespace {

// An input line of aMaxLen, a default "~O~K" button and a list of five items.
class PasteTest : public ControlsTest {
protected:
    void build(uint aMaxLen = 40)
    {
        dialog = new RecordingDialog(TRect(0, 0, 60, 14), "Paste");
        line = new TInputLine(TRect(2, 2, 42, 3), aMaxLen);
        dialog->insert(line);
        ok = new TButton(TRect(2, 4, 12, 6), "~O~K", cmOK, bfDefault);
        dialog->insert(ok);
        dialog->insert(new TButton(TRect(14, 4, 26, 6), "~C~ancel", cmCancel, bfNormal));
        list = new TListBox(TRect(2, 7, 30, 12), 1, nullptr);
        dialog->insert(list);
        list->setRange(5);
    }

    // The script ends with a typed Esc, which cancels: the dialog must still run by then.
    void expectStillOpen()
    {
        driver.key(kbEsc);
        EXPECT_EQ(runDialog(dialog), cmCancel);
    }

    RecordingDialog* dialog = nullptr;
    TInputLine* line = nullptr;
    TButton* ok = nullptr;
    TListBox* list = nullptr;
};

TEST_F(PasteTest, InputLineInsertsTheTextWithControlCharactersAsBlanks)
{
    build();
    line->select();
    driver.type("[]").key(kbLeft).paste("ab\r\ncd\tx\x1b\x7f\xC3\xA9");
    check([&] {
        EXPECT_STREQ(line->data, "[ab  cd x  \xC3\xA9]");
        EXPECT_EQ(line->curPos, int(std::string("[ab  cd x  \xC3\xA9").size()));
    });
    expectStillOpen();
}

TEST_F(PasteTest, InputLineKeepsItsLimit)
{
    build(6);
    line->select();
    driver.paste("abc\ndefgh");
    check([&] { EXPECT_STREQ(line->data, "abc d"); });
    expectStillOpen();
}

// Letters that are hotkeys, Space, Enter, Esc and Tab, pasted, press no button, move no focus
// and end nothing, wherever the focus is.
TEST_F(PasteTest, NoOtherViewActsOnAPaste)
{
    build();
    const char* const paste = "oOcC \r\n\x1b\t";
    for (TView* focus : {static_cast<TView*>(ok), static_cast<TView*>(list)}) {
        driver.check([focus] { focus->select(); }).paste(paste);
        check([&, focus] {
            EXPECT_EQ(dialog->current, focus);
            EXPECT_EQ(list->focused, 0);
            EXPECT_TRUE(dialog->unhandledCommands.empty());
            EXPECT_TRUE(dialog->unhandledKeys.empty())
                << "a paste reached the dialog's own handling";
        });
    }
    expectStillOpen();
}

TEST_F(PasteTest, PastedMovingKeysDoNotMoveTheListFocus)
{
    build();
    list->select();
    TEvent down{};
    down.what = evKeyDown;
    down.keyDown.keyCode = kbDown;
    down.keyDown.controlKeyState = kbPaste;
    driver.event(down).event(down);
    check([&] { EXPECT_EQ(list->focused, 0); });
    expectStillOpen();
}

} // namespace
