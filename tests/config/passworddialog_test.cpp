// The password dialog in the headless driver: the masked line shows stars and never the text,
// Enter and Esc end it, the typed text is handed over once and then wiped from the line.
#include "config/configharness.h"

#define Uses_TDeskTop
#define Uses_TKeys
#define Uses_TProgram
#include <tvision/tv.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "staff/staffsecret.h"
#include "config/tmaskedinputline.h"
#include "config/tpassworddialog.h"

namespace {

// The dialog's rectangle (20, 7, 60, 16) on the desktop, which starts at screen row 1: the
// masked line is on screen row 11, its text cells from column 23 to 56.
const int lineRow = 11, lineLeft = 22, lineWidth = 36, lineTextLeft = 23, textCells = 34;

class PasswordDialogTest : public ConfigHarness {
protected:
    // Runs a password dialog until the script ends it; the typed text goes to typed when it
    // ended with "~O~K", and then afterHandOver may still look at the dialog.
    ushort runPasswordDialog(const std::function<void()>& afterHandOver = {})
    {
        dialog = new TPasswordDialog;
        ushort result = runDialog(dialog, [&](ushort ending) {
            if (ending == cmOK)
                dialog->takePassword(typed);
            if (afterHandOver)
                afterHandOver();
        });
        dialog = nullptr;
        return result;
    }

    std::string lineText() const { return driver.text(lineLeft, lineRow, lineWidth); }
    std::string stars(int n) const
    {
        return " " + std::string(n, '*') + std::string(lineWidth - 1 - n, ' ');
    }
    TMaskedInputLine* maskedLine() const
    {
        return findSubview<TMaskedInputLine>(dialog, [](TMaskedInputLine*) { return true; });
    }
    // Fails when the text shows anywhere on the screen.
    void expectNowhereOnScreen(const std::string& text)
    {
        EXPECT_EQ(driver.screenText().find(text), std::string::npos) << driver.screenText();
    }

    TPasswordDialog* dialog = nullptr;
    StaffSecret typed;
};

TEST_F(PasswordDialogTest, OpensWithTheEmptyLineFocused)
{
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), passwordTitle);
        EXPECT_NE(driver.screenText().find("Password:"), std::string::npos);
        EXPECT_EQ(lineText(), std::string(lineWidth, ' '));
        EXPECT_TRUE(driver.cursorVisible());
        EXPECT_EQ(driver.cursorPos(), TPoint({lineTextLeft, lineRow}));
    });
    driver.key(kbEsc);
    EXPECT_EQ(runPasswordDialog(), cmCancel);
}

TEST_F(PasswordDialogTest, ShowsOneStarPerCharacterAndNeverTheText)
{
    driver.type("s3cret").check([&] {
        EXPECT_EQ(lineText(), stars(6));
        EXPECT_EQ(driver.cursorPos(), TPoint({lineTextLeft + 6, lineRow}));
        expectNowhereOnScreen("s3cret");
    });
    // Characters of several bytes and wide characters are one star each.
    driver.type("é€漢").check([&] {
        EXPECT_EQ(lineText(), stars(9));
        EXPECT_EQ(driver.cursorPos(), TPoint({lineTextLeft + 9, lineRow}));
        expectNowhereOnScreen("漢");
    });
    driver.key(kbBack).key(kbBack).check([&] { EXPECT_EQ(lineText(), stars(7)); });
    driver.key(kbHome).check([&] {
        EXPECT_EQ(lineText(), stars(7));
        EXPECT_EQ(driver.cursorPos(), TPoint({lineTextLeft, lineRow}));
    });
    driver.key(kbDel).key(kbRight).check([&] {
        EXPECT_EQ(lineText(), stars(6));
        EXPECT_EQ(driver.cursorPos(), TPoint({lineTextLeft + 1, lineRow}));
    });
    driver.key(kbEnter);
    EXPECT_EQ(runPasswordDialog(), cmOK);
    EXPECT_STREQ(typed.c_str(), "3creté");
}

TEST_F(PasswordDialogTest, ALongPasswordScrollsWithArrowMarks)
{
    const std::string longPassword(textCells + 6, 'x');
    driver.type(longPassword).check([&] {
        std::string text = lineText();
        EXPECT_EQ(driver.charAt(lineLeft, lineRow), uint32_t(0x25C4)) << text; // left arrow
        EXPECT_EQ(std::count(text.begin(), text.end(), '*'), textCells) << text;
        EXPECT_EQ(driver.cursorPos().x, lineTextLeft + textCells);
    });
    driver.key(kbHome).check([&] {
        std::string text = lineText();
        EXPECT_EQ(std::count(text.begin(), text.end(), '*'), textCells) << text;
        EXPECT_EQ(driver.charAt(lineLeft + lineWidth - 1, lineRow),
                  uint32_t(0x25BA)); // right arrow
    });
    driver.key(kbEnter);
    EXPECT_EQ(runPasswordDialog(), cmOK);
    EXPECT_EQ(std::string(typed.c_str()), longPassword);
}

TEST_F(PasswordDialogTest, TakesAtMostTheLongestPassword)
{
    driver.type(std::string(maxStaffPasswordLength + 5, 'p')).key(kbEnter);
    EXPECT_EQ(runPasswordDialog(), cmOK);
    EXPECT_EQ(typed.length(), maxStaffPasswordLength);
}

// The status line would turn Enter into cmLaunchProgram and Alt-E into cmEditConfig: while the
// dialog runs, Enter presses "~O~K", Alt-E and Alt-X do nothing.
TEST_F(PasswordDialogTest, EnterPressesOKAndTheStatusLineKeysDoNothing)
{
    driver.type("abc").key(kbAltE).key(kbAltX).check([&] {
        EXPECT_EQ(frontDialogTitle(), passwordTitle);
        EXPECT_EQ(lineText(), stars(3));
    });
    driver.key(kbEnter);
    EXPECT_EQ(runPasswordDialog(), cmOK);
    EXPECT_STREQ(typed.c_str(), "abc");
}

TEST_F(PasswordDialogTest, EscAndCancelEndWithoutAPassword)
{
    driver.type("abc").key(kbEsc);
    EXPECT_EQ(runPasswordDialog(), cmCancel);
    EXPECT_TRUE(typed.empty());

    driver.type("abc").key(kbTab).key(kbTab).type(" ");
    EXPECT_EQ(runPasswordDialog(), cmCancel);
    EXPECT_TRUE(typed.empty());
}

// Editing leaves bytes of the password behind the end of the text; handing it over wipes the
// whole buffer, so the only copy left is the caller's.
TEST_F(PasswordDialogTest, HandingThePasswordOverWipesTheWholeLine)
{
    driver.type("topsecret").key(kbBack).key(kbBack).key(kbBack).key(kbEnter);
    EXPECT_EQ(runPasswordDialog([&] {
                  TMaskedInputLine* line = maskedLine();
                  ASSERT_NE(line, nullptr);
                  std::vector<char> buffer(line->data, line->data + line->dataSize());
                  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), '\0'),
                            std::ptrdiff_t(buffer.size()));
                  EXPECT_EQ(line->curPos, 0);
              }),
              cmOK);
    EXPECT_STREQ(typed.c_str(), "topsec");
}

} // namespace
