/*
 * Checks the About dialog first as a built object, by its bounds, flags and subviews, and then as
 * a running one, by the text on the screen and the commands enabled meanwhile. The running tests
 * queue checks and keys on driver, and runDialog then plays them in order, so the key that closes
 * the dialog has to be the last step. The expected rows come from centred and from the same fixed
 * coordinates that the first test asserts.
 */
#include "info/infoharness.h"

#include <string>
#include <vector>

#define Uses_TButton
#define Uses_TFrame
#define Uses_TStaticText
#include <tvision/tv.h>

#include "info/taboutdialog.h"

namespace {

// The static text (2, 2, 38, 9) of the dialog (20, 4, 60, 19), in desktop coordinates.
const int aboutTextLeft = 22;
const int textTop = 6;
const int textWidth = 36;

std::string centred(const std::string& text)
{
    // An odd remainder goes to the right: 13 characters in 36 columns get (36 - 13) / 2 = 11
    // blanks before them and 12 after. The text has to fit in textWidth, because a negative count
    // would become a huge size_t.
    std::string row(size_t((textWidth - int(text.size())) / 2), ' ');
    row += text;
    row.resize(textWidth, ' ');
    return row;
}

class AboutDialogTest : public HeadlessInfoTest {};

TEST_F(AboutDialogTest, IsBuiltInTheFixedLayout)
{
    TAboutDialog* dialog = new TAboutDialog;
    EXPECT_EQ(dialog->getBounds(), TRect(20, 4, 60, 19));
    EXPECT_STREQ(dialog->getTitle(80), aboutTitle);
    EXPECT_EQ(dialog->flags, wfMove | wfClose);

    std::vector<TView*> views = subviewsInInsertionOrder(dialog);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_NE(dynamic_cast<TFrame*>(views[0]), nullptr);
    ASSERT_NE(dynamic_cast<TStaticText*>(views[1]), nullptr);
    EXPECT_EQ(views[1]->getBounds(), TRect(2, 2, 38, 9));
    TButton* button = dynamic_cast<TButton*>(views[2]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getBounds(), TRect(15, 11, 25, 13));
    EXPECT_STREQ(button->title, "~O~K");
    EXPECT_EQ(dialog->current, button);
    // This dialog is never run, so the test destroys it itself.
    TObject::destroy(dialog);
}

TEST_F(AboutDialogTest, ShowsSevenCentredRows)
{
    const std::vector<std::string> rows = {
        "Zentravox Launcher",
        "",
        "Version 0.0.1",
        "",
        "The Zentravox team",
        "support@zentravox.example.org",
        "Made in Zentravox City, 2026",
    };
    driver.check([&] {
        for (int y = 0; y < int(rows.size()); y++)
            EXPECT_EQ(desktopText(aboutTextLeft, textTop + y, textWidth), centred(rows[size_t(y)]))
                << "row " << y;
        // Nothing wraps into a row below the text.
        EXPECT_EQ(desktopText(aboutTextLeft, textTop + 7, textWidth), std::string(textWidth, ' '));
        // Column 11 of the text: 20 + 2 + 11 on the screen.
        TPoint version = onScreen(20 + 2 + 11, textTop + 2);
        EXPECT_EQ(version.x, 33);
        EXPECT_EQ(driver.text(version.x, version.y, 13), "Version 0.0.1");
        EXPECT_EQ(driver.text(version.x - 1, version.y, 1), " ");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runDialog(new TAboutDialog), cmCancel);
}

// Enter presses the default button only while the About box runs; the status line has the key
// again afterwards.
TEST_F(AboutDialogTest, ReleasesEnterAndAltEOnlyWhileItRuns)
{
    // Unless the command is enabled beforehand, finding it disabled inside the dialog would prove
    // nothing.
    ASSERT_TRUE(TView::commandEnabled(cmLaunchProgram));
    driver.check([] {
        EXPECT_FALSE(TView::commandEnabled(cmLaunchProgram));
        EXPECT_FALSE(TView::commandEnabled(cmEditConfig));
    });
    driver.key(kbEnter);
    // cmOK shows that Enter pressed the button.
    EXPECT_EQ(runDialog(new TAboutDialog), cmOK);
    EXPECT_TRUE(TView::commandEnabled(cmLaunchProgram));
    EXPECT_TRUE(TView::commandEnabled(cmEditConfig));
}

} // namespace
