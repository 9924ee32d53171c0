/*
 * Checks the message box: its layout, titles, buttons, wrapped text, the command it returns, and
 * its removal from the desktop. messageBox is modal and returns when the box closes, so a test
 * queues its keys, clicks and checks first and then makes the call. The checks run while the box
 * is open and reach it as the desktop's current view. Parameterized suites cover the answers,
 * titles and button sets.
 */
#include "tvision_controls/controlsharness.h"

#include <algorithm>

namespace {

class MessageBoxTest : public ControlsTest {
protected:
    // The box while it runs: the desktop's current view.
    static TDialog* box() { return dynamic_cast<TDialog*>(TProgram::deskTop->current); }

    template <class T>
    static std::vector<T*> viewsOf(TGroup* group)
    {
        // Collected in insertion order, so buttons() gives them from left to right, as the layout
        // tests expect. The group must not be null, so the helpers belong in checks that run while
        // a box is open.
        std::vector<T*> found;
        for (TView* v : subviewsInInsertionOrder(group))
            if (T* t = dynamic_cast<T*>(v))
                found.push_back(t);
        return found;
    }
    static std::vector<TButton*> buttons() { return viewsOf<TButton>(box()); }

    // Text of a row of the running box.
    std::string boxRow(int y, int x = 0, int width = 40) const
    {
        return textAt(box(), x, y, width);
    }
};

// One word combines the kind of box, which sets its title, with a flag for each button wanted.
const ushort confirmOptions = mfConfirmation | mfYesButton | mfNoButton;

TEST_F(MessageBoxTest, ConfirmationBoxLayout)
{
    EXPECT_EQ(confirmOptions, 0x0303);
    check([&] {
        TDialog* b = box();
        // ASSERT leaves the lambda here if the current view is no dialog, before anything below
        // uses the pointer.
        ASSERT_NE(b, nullptr);
        // 40 x 9, centred on the 80 x 23 desktop.
        EXPECT_EQ(b->getBounds(), TRect(20, 7, 60, 16));
        EXPECT_EQ(b->owner, TProgram::deskTop);
        EXPECT_STREQ(b->getTitle(0), "Confirm");
        EXPECT_EQ(boxRow(0, 15, 9), " Confirm ");

        std::vector<TStaticText*> texts = viewsOf<TStaticText>(b);
        ASSERT_EQ(texts.size(), 1u);
        // The text runs from column 3 to 2 short of the box's width and ends 3 rows above its
        // bottom: 40 - 2 = 38 and 9 - 3 = 6.
        EXPECT_EQ(texts[0]->getBounds(), TRect(3, 2, 38, 6));
        EXPECT_EQ(textAt(texts[0], 0, 0, 24), "Delete program 'Editor'?");

        std::vector<TButton*> bs = buttons();
        ASSERT_EQ(bs.size(), 2u);
        EXPECT_STREQ(bs[0]->title, "~Y~es");
        EXPECT_STREQ(bs[1]->title, "~N~o");
        // Buttons are 10 wide with 2 cells between them. Two take 22 of the 40 columns, so the
        // first starts at (40 - 22) / 2 = 9 and the second 12 further on, at 21.
        EXPECT_EQ(bs[0]->getBounds(), TRect(9, 6, 19, 8));
        EXPECT_EQ(bs[1]->getBounds(), TRect(21, 6, 31, 8));
        // "~Y~es" has the focus; "~N~o" is no default button.
        EXPECT_EQ(b->current, bs[0]);
        // Cell 2 is the blank left of the title, so the colour read is that of the button's face
        // and not of its hotkey.
        EXPECT_EQ(attrAt(bs[0], 2, 0), grayDialog::buttonFocused);
        EXPECT_EQ(attrAt(bs[1], 2, 0), grayDialog::buttonNormal);
    });
    driver.key(kbEsc);
    messageBox("Delete program 'Editor'?", confirmOptions);
}

TEST_F(MessageBoxTest, ConfirmationBoxOnTheScreen)
{
    check([&] {
        // The desktop starts below the menu bar: the box's top line is screen row 8.
        EXPECT_EQ(driver.charAt(20, 8), glyph::dTopLeft);
        EXPECT_EQ(driver.charAt(59, 16), glyph::dBottomRight);
        EXPECT_EQ(driver.text(22, 8, 3), "[\u25A0]");
        // The button is at column 9, row 6 of the box, so on the screen at 20 + 9 = 29 and 8 + 6 =
        // 14. The last of its ten cells shows the shadow.
        EXPECT_EQ(driver.text(29, 14, 10), "   Yes   \u2584");
        EXPECT_EQ(driver.text(41, 14, 10), "    No   \u2584");
    });
    driver.key(kbEsc);
    messageBox("Sure?", confirmOptions);
}

TEST_F(MessageBoxTest, QuestionWrapsInTheStaticText)
{
    check([&] {
        std::vector<TStaticText*> texts = viewsOf<TStaticText>(box());
        ASSERT_EQ(texts.size(), 1u);
        // The first line fills the 35 columns of the text exactly, and the blank at the break is
        // not carried over to the second.
        EXPECT_EQ(textAt(texts[0], 0, 0, 35), "Delete program 'A very long program");
        EXPECT_EQ(textAt(texts[0], 0, 1, 35), "name that wraps'?                  ");
    });
    driver.key(kbEsc);
    messageBox("Delete program 'A very long program name that wraps'?", confirmOptions);
}

struct AnswerCase {
    const char* name;
    ushort key; // or 0 for typed
    // Read when key is 0, and must then not be null; the cases with a key leave it null.
    const char* typed;
    ushort result;
};
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxAnswerTest : public MessageBoxTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, Answer)
{
    const AnswerCase& c = GetParam();
    if (c.key != 0)
        driver.key(c.key);
    else
        driver.type(c.typed);
    // The answer is already queued, so the call opens the box, takes the key and returns the
    // command that closed it.
    EXPECT_EQ(messageBox("Delete?", confirmOptions), c.result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswerTest,
    ::testing::Values(AnswerCase{"LowerY", 0, "y", cmYes}, AnswerCase{"UpperY", 0, "Y", cmYes},
                      AnswerCase{"AltY", kbAltY, nullptr, cmYes}, AnswerCase{"SpaceOnYes", 0, " ", cmYes},
                      AnswerCase{"LowerN", 0, "n", cmNo}, AnswerCase{"UpperN", 0, "N", cmNo},
                      AnswerCase{"AltN", kbAltN, nullptr, cmNo}, AnswerCase{"Esc", kbEsc, nullptr, cmCancel}),
    [](const ::testing::TestParamInfo<AnswerCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// No button is a default one, but the focused button acts as the default while it has the
// focus: an Enter that reaches the box presses it. (The application's status line keeps Enter
// away from dialogs.)
TEST_F(MessageBoxTest, EnterThatReachesTheBoxPressesTheFocusedButton)
{
    driver.key(kbEnter);
    EXPECT_EQ(messageBox("Delete?", confirmOptions), cmYes);
    // Queued after the first box has returned, so these keys go to the second one, where Tab moves
    // the focus from Yes to No.
    driver.key(kbTab);
    driver.key(kbEnter);
    EXPECT_EQ(messageBox("Delete?", confirmOptions), cmNo);
}

TEST_F(MessageBoxTest, TabThenSpacePressesNo)
{
    driver.key(kbTab);
    driver.type(" ");
    EXPECT_EQ(messageBox("Delete?", confirmOptions), cmNo);
}

TEST_F(MessageBoxTest, CloseIconCancels)
{
    // The middle of the close icon, which takes up screen columns 22 to 24 on the box's top line.
    driver.click({23, 8});
    EXPECT_EQ(messageBox("Delete?", confirmOptions), cmCancel);
}

TEST_F(MessageBoxTest, ClickOnNo)
{
    // The No button covers screen columns 41 to 50 from row 14 on, its shadow included.
    driver.click({44, 14});
    EXPECT_EQ(messageBox("Delete?", confirmOptions), cmNo);
}

TEST_F(MessageBoxTest, BoxIsGoneWhenItReturns)
{
    // Noted before the call, to show that the desktop gets back both its current view and its
    // number of views.
    TView* before = TProgram::deskTop->current;
    size_t viewsBefore = subviewsInInsertionOrder(TProgram::deskTop).size();
    driver.key(kbEsc);
    messageBox("Delete?", confirmOptions);
    EXPECT_EQ(TProgram::deskTop->current, before);
    EXPECT_EQ(subviewsInInsertionOrder(TProgram::deskTop).size(), viewsBefore);
}

struct TitleCase {
    const char* name;
    ushort kind;
    const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxTitleTest : public MessageBoxTest,
                            public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MessageBoxTitleTest, TitleOfTheKind)
{
    check([&] { EXPECT_STREQ(box()->getTitle(0), GetParam().title); });
    driver.key(kbEsc);
    // The kind alone decides the title, so a single OK button does for all the cases. Esc closes
    // the box, and the result does not matter here.
    messageBox("Text", GetParam().kind | mfOKButton);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxTitleTest,
                         ::testing::Values(TitleCase{"Warning", mfWarning, "Warning"},
                                           TitleCase{"Error", mfError, "Error"},
                                           TitleCase{"Information", mfInformation, "Information"},
                                           TitleCase{"Confirmation", mfConfirmation, "Confirm"}),
                         [](const ::testing::TestParamInfo<TitleCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

struct ButtonsCase {
    const char* name;
    ushort options;
    std::vector<std::string> titles;
    // The left edge of each button inside the box. It needs as many entries as titles, since the
    // test checks the count against titles and then indexes both.
    std::vector<int> columns;
    std::vector<ushort> commands; // each button's, found by pressing it with Alt and its letter
};
void PrintTo(const ButtonsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxButtonsTest : public MessageBoxTest,
                              public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MessageBoxButtonsTest, ButtonsSideBySideCentred)
{
    const ButtonsCase& c = GetParam();
    check([&] {
        std::vector<TButton*> bs = buttons();
        // Stops the lambda on a wrong count, so the loop never reads past the expected values.
        ASSERT_EQ(bs.size(), c.titles.size());
        for (size_t i = 0; i < bs.size(); i++) {
            EXPECT_EQ(std::string(bs[i]->title), c.titles[i]);
            EXPECT_EQ(bs[i]->origin.x, c.columns[i]);
            EXPECT_EQ(bs[i]->origin.y, 6);
        }
        // The first button has the focus whichever set was asked for.
        EXPECT_EQ(box()->current, bs[0]);
    });
    driver.key(kbEsc);
    messageBox("Text", mfInformation | c.options);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxButtonsTest,
    ::testing::Values(ButtonsCase{"OK", mfOKButton, {"~O~K"}, {15}, {cmOK}},
                      ButtonsCase{"OKCancel", mfOKCancel, {"~O~K", "~C~ancel"}, {9, 21}, {cmOK, cmCancel}},
                      ButtonsCase{"YesNoCancel", mfYesNoCancel, {"~Y~es", "~N~o", "~C~ancel"}, {3, 15, 27},
                                  {cmYes, cmNo, cmCancel}}),
    [](const ::testing::TestParamInfo<ButtonsCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

struct ButtonCommandCase {
    const char* name;
    ushort options;
    ushort key;
    ushort result;
};
void PrintTo(const ButtonCommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxButtonCommandTest : public MessageBoxTest,
                                    public ::testing::WithParamInterface<ButtonCommandCase> {};

TEST_P(MessageBoxButtonCommandTest, ButtonEndsTheBoxWithItsCommand)
{
    // Alt with the button's letter presses it wherever the focus is, so Cancel is reached without
    // any Tab.
    driver.key(GetParam().key);
    EXPECT_EQ(messageBox("Text", mfWarning | GetParam().options), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxButtonCommandTest,
    ::testing::Values(ButtonCommandCase{"OK", mfOKCancel, kbAltO, cmOK},
                      ButtonCommandCase{"Cancel", mfOKCancel, kbAltC, cmCancel},
                      ButtonCommandCase{"CancelOfYesNoCancel", mfYesNoCancel, kbAltC, cmCancel}),
    [](const ::testing::TestParamInfo<ButtonCommandCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(MessageBoxTest, FormattedForm)
{
    check([&] {
        std::vector<TStaticText*> texts = viewsOf<TStaticText>(box());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(textAt(texts[0], 0, 0, 27), "Delete program 'Editor' 42?");
    });
    driver.key(kbEsc);
    // The options come first in this form, followed by a printf format and its arguments; the text
    // is complete before it is shown.
    EXPECT_EQ(messageBox(confirmOptions, "Delete program '%s' %d?", "Editor", 42), cmCancel);
}

TEST_F(MessageBoxTest, RectForm)
{
    check([&] {
        // The rectangle is used as given, in the desktop's coordinates, and not centred.
        EXPECT_EQ(box()->getBounds(), TRect(5, 2, 55, 12));
        std::vector<TStaticText*> texts = viewsOf<TStaticText>(box());
        ASSERT_EQ(texts.size(), 1u);
        // The same margins as in the standard box: 50 - 2 = 48 and 10 - 3 = 7. The single button
        // is centred at (50 - 10) / 2 = 20, on row 10 - 3 = 7.
        EXPECT_EQ(texts[0]->getBounds(), TRect(3, 2, 48, 7));
        EXPECT_EQ(buttons()[0]->origin, (TPoint{20, 7}));
    });
    driver.key(kbEsc);
    messageBoxRect(TRect(5, 2, 55, 12), "Text", mfError | mfOKButton);
}

} // namespace
