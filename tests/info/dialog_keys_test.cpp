/*
 * Runs the about and changelog dialogs on a headless screen and checks which keys, letters and
 * clicks end them, and with which command. Each table row holds a function that adds its input to
 * the driver's script, and the dialog then runs modally and consumes that script. The script must
 * therefore be complete, with something that closes the dialog, before runDialog is called. A last
 * test reads the state of two commands while the changelog is open.
 */
#include "info/infoharness.h"

#include <functional>
#include <string>

#include "info/taboutdialog.h"
#include "info/tchangelogdialog.h"

namespace {

enum class Dialog { about, changelog };

// Each dialog's top left corner on the desktop; its close icon is at column 3 of the frame.
TPoint cornerOf(Dialog dialog)
{
    return dialog == Dialog::about ? TPoint{20, 4} : TPoint{5, 2};
}

const char* titleOf(Dialog dialog)
{
    return dialog == Dialog::about ? aboutTitle : changelogTitle;
}

TDialog* create(Dialog dialog)
{
    if (dialog == Dialog::about)
        return new TAboutDialog;
    return new TChangelogDialog;
}

struct KeyCase {
    const char* title;
    Dialog dialog;
    // Adds the input to the script; the point is where the dialog's corner is on the screen.
    std::function<void(THeadlessDriver&, TPoint)> input;
    // What the dialog ends with, or 0 when the input must leave it open.
    ushort endsWith;
};

// GoogleTest finds this overload by argument lookup and prints the title when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.title;
}

// The key code is captured by value because the returned function runs later, inside the test
// body.
std::function<void(THeadlessDriver&, TPoint)> pressKey(ushort keyCode)
{
    return [keyCode](THeadlessDriver& driver, TPoint) { driver.key(keyCode); };
}

// Only the pointer is captured, so the text must outlive the test case; the table passes string
// literals, which do.
std::function<void(THeadlessDriver&, TPoint)> typeText(const char* text)
{
    return [text](THeadlessDriver& driver, TPoint) { driver.type(text); };
}

// x and y count from the dialog's corner: clickAt(3, 0) on the changelog, whose corner is (5, 2),
// hits desktop point (8, 2).
std::function<void(THeadlessDriver&, TPoint)> clickAt(int x, int y)
{
    return [x, y](THeadlessDriver& driver, TPoint corner) { driver.click(corner + TPoint{x, y}); };
}

class DialogKeyTest : public HeadlessInfoTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, ClosesOnlyOnItsOwnKeys)
{
    const KeyCase& c = GetParam();
    // The script is written before the dialog exists, so the corner comes from cornerOf and not
    // from the view itself.
    TPoint corner = onScreen(cornerOf(c.dialog).x, cornerOf(c.dialog).y);
    c.input(driver, corner);
    // Starts false, so the test also fails if the check below never runs.
    bool stillOpen = false;
    if (c.endsWith == 0) {
        driver.check([&] {
            stillOpen = driver.rowText(corner.y).find(titleOf(c.dialog)) != std::string::npos;
        });
        // An input that must leave the dialog open gives the modal loop no end, so Esc ends it.
        // The expected result is then cmCancel, and stillOpen tells this apart from an input that
        // had already cancelled the dialog.
        driver.key(kbEsc);
    }
    ushort result = runDialog(create(c.dialog));
    if (c.endsWith == 0) {
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(result, cmCancel);
    } else {
        EXPECT_EQ(result, c.endsWith);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, DialogKeyTest,
    ::testing::Values(
        KeyCase {"AboutEsc", Dialog::about, pressKey(kbEsc), cmCancel},
        KeyCase {"AboutCloseIcon", Dialog::about, clickAt(3, 0), cmCancel},
        KeyCase {"AboutUpperO", Dialog::about, typeText("O"), cmOK},
        KeyCase {"AboutLowerO", Dialog::about, typeText("o"), cmOK},
        KeyCase {"AboutAltO", Dialog::about, pressKey(kbAltO), cmOK},
        KeyCase {"AboutSpace", Dialog::about, typeText(" "), cmOK},
        KeyCase {"AboutEnter", Dialog::about, pressKey(kbEnter), cmOK},
        KeyCase {"AboutOkClick", Dialog::about, clickAt(15 + 4, 11), cmOK},
        KeyCase {"AboutAltX", Dialog::about, pressKey(kbAltX), 0},
        KeyCase {"AboutF10", Dialog::about, pressKey(kbF10), 0},
        KeyCase {"AboutAltE", Dialog::about, pressKey(kbAltE), 0},
        KeyCase {"AboutOtherLetter", Dialog::about, typeText("k"), 0},
        KeyCase {"ChangelogEsc", Dialog::changelog, pressKey(kbEsc), cmCancel},
        KeyCase {"ChangelogCloseIcon", Dialog::changelog, clickAt(3, 0), cmCancel},
        KeyCase {"ChangelogAltX", Dialog::changelog, pressKey(kbAltX), 0},
        KeyCase {"ChangelogF10", Dialog::changelog, pressKey(kbF10), 0},
        KeyCase {"ChangelogEnter", Dialog::changelog, pressKey(kbEnter), 0},
        KeyCase {"ChangelogAltE", Dialog::changelog, pressKey(kbAltE), 0},
        KeyCase {"ChangelogLetterO", Dialog::changelog, typeText("o"), 0}),
    [](const ::testing::TestParamInfo<KeyCase>& testInfo) { return std::string(testInfo.param.title); });
// clang-format on

// The changelog gives Enter and Alt-E no meaning, so it leaves them with the status line.
TEST_F(HeadlessInfoTest, ChangelogKeepsTheStatusLineRouting)
{
    bool launchEnabled = false;
    bool editEnabled = false;
    // The commands are read from within the script, while the changelog is modal, because
    // runDialog returns only after it has closed.
    driver.check([&] {
        launchEnabled = TView::commandEnabled(cmLaunchProgram);
        editEnabled = TView::commandEnabled(cmEditConfig);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TChangelogDialog), cmCancel);
    EXPECT_TRUE(launchEnabled);
    EXPECT_TRUE(editEnabled);
}

} // namespace
