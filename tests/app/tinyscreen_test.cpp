// Every dialog of the program survives any screen size down to one cell and back: at each size
// the dialog's keys are pressed, and back at 80 x 25 the screen is the one it was before.
#include "shellharness.h"

#include "support/staffpasswordfile.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

const TPoint tinySizes[] = {{80, 2}, {80, 1}, {1, 1}, {2, 2}, {1, 25}, {3, 3}, {20, 4}, {79, 24}};

struct DialogCase {
    const char* name;
    const char* title;                  // of the dialog in front while the sizes change
    std::vector<ushort> open;           // from the launcher at start-up
    std::vector<ushort> keysAtEachSize; // their effects cancel out over the sequence
    std::vector<ushort> close;          // to the end of the program
    bool staffPassword = false;         // launcher.pwd asks for one before the manager opens
};
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<DialogCase> dialogCases = {
    {"launcher",
     launcherTitle,
     {},
     {kbDown, kbPgDn, kbRight, kbEnd, kbLeft, kbHome, kbCtrlPgDn, kbUp, kbCtrlPgUp},
     {kbAltX}},
    {"manager",
     managerTitle,
     {kbAltE},
     {kbDown, kbPgDn, kbRight, kbTab, kbTab, kbShiftTab, kbShiftTab, kbCtrlPgUp},
     {kbEsc, kbAltX}},
    {"editor",
     "Add New Program",
     {kbAltE, kbIns},
     {'a', 'b', kbLeft, kbHome, kbEnd, kbBack, kbBack, kbTab, kbShiftTab},
     {kbEsc, kbEsc, kbAltX}},
    {"confirmation",
     "Confirm",
     {kbAltE, kbDel},
     {kbTab, kbShiftTab, 'x', kbEnter},
     {'n', kbEsc, kbAltX}},
    {"changelog",
     changelogTitle,
     {kbEsc, kbAltH, 'c'},
     {kbDown, kbPgDn, kbEnd, kbRight, kbLeft, kbCtrlPgUp, kbHome},
     {kbEsc, kbAltX}},
    {"about", aboutTitle, {kbEsc, kbAltH, 'a'}, {kbTab, kbShiftTab}, {kbEsc, kbAltX}},
    {"menu", "", {kbEsc, kbF10}, {kbDown, kbRight, kbLeft, kbUp, kbEsc, kbF10}, {kbEsc, kbAltX}},
    {"password", passwordTitle, {kbAltE}, {'x', kbBack, kbTab, kbShiftTab}, {kbEsc, kbAltX}, true},
};

class TinyScreenTest : public ShellTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        std::ofstream cfg("launcher.cfg");
        cfg << "# Zentravox\r\n";
        for (int i = 0; i < 50; i++)
            cfg << "Program " << i << "|run-" << i << "|dir-" << i << "\r\n";
        if (GetParam().staffPassword)
            setStaffPassword("secret");
        std::ofstream log("CHANGE.log");
        for (int i = 0; i < 40; i++)
            log << "Line " << i << ": " << std::string(size_t(i * 3), '=') << "|\r\n";
    }

    void keys(const std::vector<ushort>& codes)
    {
        for (ushort code : codes)
            driver.key(code);
    }
};

TEST_P(TinyScreenTest, SurvivesEverySizeAndComesBackAsItWas)
{
    const DialogCase& c = GetParam();
    std::string before;
    keys(c.open);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), c.title);
        before = driver.screenText();
    });
    for (TPoint s : tinySizes) {
        driver.resize(s.x, s.y);
        keys(c.keysAtEachSize);
        driver.check([&, s] {
            EXPECT_EQ(frontDialogTitle(), c.title) << "at " << s.x << " x " << s.y;
            EXPECT_FALSE(driver.rowText(0).empty());
        });
    }
    driver.resize(80, 25).check([&] {
        EXPECT_EQ(frontDialogTitle(), c.title);
        EXPECT_EQ(driver.screenText(), before);
    });
    keys(c.close);
    runProgram();
    EXPECT_EQ(driver.pendingSteps(), 0u);
}

// The bottom line of a dialog's frame, width cells wide.
std::string frameBottomLine(int width)
{
    std::string line = "\xE2\x95\x9A"; // the lower left corner
    for (int x = 1; x < width - 1; ++x)
        line += "\xE2\x95\x90";
    return line + "\xE2\x95\x9D";
}

// The launcher's list lies inside the dialog's frame, and stays inside it when a small screen
// squeezes the dialog: the frame's bottom line and right column stay whole.
TEST_F(ShellTest, TheLaunchersListStaysInsideItsFrameAtEverySize)
{
    std::ofstream cfg("launcher.cfg");
    for (int i = 0; i < 50; i++)
        cfg << "Program " << i << "|run-" << i << "|\r\n";
    cfg.close();
    const TPoint sizes[] = {{20, 5}, {40, 7}, {30, 12}, {20, 4}, {79, 24}, {20, 5}};
    for (TPoint s : sizes)
        driver.resize(s.x, s.y).check([&, s] {
            const std::string at = std::to_string(s.x) + " x " + std::to_string(s.y);
            const int bottom = s.y - 2; // the desktop ends above the status line
            EXPECT_EQ(driver.rowText(bottom), frameBottomLine(s.x)) << at;
            for (int y = 2; y < bottom; ++y)
                EXPECT_EQ(driver.charAt(s.x - 1, y), 0x2551u) << at << ", row " << y;
        });
    driver.resize(80, 25).check(
        [&] { EXPECT_NE(driver.rowText(3).find("0) Program 0"), std::string::npos); });
    driver.key(kbAltX);
    runProgram();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TinyScreenTest, ::testing::ValuesIn(dialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A dialog on a screen smaller than the one it was made for: started there, or shrunk to it.
struct FitCase {
    DialogCase dialog;
    TPoint small;
    bool startedSmall; // else started at 80 x 25 and resized
};
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.dialog.name << " at " << c.small.x << " x " << c.small.y
        << (c.startedSmall ? ", started there" : ", after a resize");
}

std::vector<FitCase> fitCases()
{
    std::vector<FitCase> cases;
    for (const DialogCase& dialog : dialogCases) {
        // The menu is no dialog, and the confirmation is the framework's message box.
        if (*dialog.title == '\0' || std::string(dialog.name) == "confirmation")
            continue;
        for (TPoint small : {TPoint{40, 12}, TPoint{60, 20}})
            for (bool startedSmall : {true, false})
                cases.push_back({dialog, small, startedSmall});
    }
    return cases;
}

class DialogFitTest : public ShellTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        const FitCase& c = GetParam();
        if (c.startedSmall)
            driver = THeadlessDriver(c.small.x, c.small.y);
        std::ofstream cfg("launcher.cfg");
        for (int i = 0; i < 50; i++)
            cfg << "Program " << i << "|run-" << i << "|dir-" << i << "\r\n";
        if (c.dialog.staffPassword)
            setStaffPassword("secret");
        std::ofstream log("CHANGE.log");
        for (int i = 0; i < 40; i++)
            log << "Line " << i << ": " << std::string(size_t(i * 3), '=') << "|\r\n";
    }

    // The dialog in front lies on the desktop with the four corners of its frame on the screen
    // (the desktop starts on screen row 1); its bounds in the desktop are handed back.
    TRect expectWholeFrameOnScreen(const std::string& at)
    {
        TDialog* dialog = frontModalDialog();
        EXPECT_NE(dialog, nullptr) << at;
        if (dialog == nullptr)
            return TRect();
        const TRect b = dialog->getBounds();
        const TPoint desk = TProgram::deskTop->size;
        EXPECT_TRUE(b.a.x >= 0 && b.a.y >= 0 && b.b.x <= desk.x && b.b.y <= desk.y)
            << at << ": bounds " << b.a.x << "," << b.a.y << " - " << b.b.x << "," << b.b.y;
        EXPECT_EQ(driver.charAt(b.a.x, 1 + b.a.y), 0x2554u) << at << ": upper left corner";
        EXPECT_EQ(driver.charAt(b.b.x - 1, 1 + b.a.y), 0x2557u) << at << ": upper right corner";
        EXPECT_EQ(driver.charAt(b.a.x, b.b.y), 0x255Au) << at << ": lower left corner";
        EXPECT_EQ(driver.charAt(b.b.x - 1, b.b.y), 0x255Du) << at << ": lower right corner";
        return b;
    }

    void keys(const std::vector<ushort>& codes)
    {
        for (ushort code : codes)
            driver.key(code);
    }
};

// Small, the dialog is made as small as the desktop where it must and moved by the least that
// keeps its frame on the screen; at 80 x 25 it is as large as it was made, and small again it
// is the same as before.
TEST_P(DialogFitTest, TheFrameStaysOnTheScreenAndTheDialogComesBackWhole)
{
    const FitCase& c = GetParam();
    const std::string small = std::to_string(c.small.x) + " x " + std::to_string(c.small.y);
    TRect atSmall, atFull, atSmallAgain;
    std::string smallScreen;
    keys(c.dialog.open);
    if (!c.startedSmall) {
        driver.check([&] { expectWholeFrameOnScreen("80 x 25 before"); });
        driver.resize(c.small.x, c.small.y);
    }
    driver.check([&] {
        atSmall = expectWholeFrameOnScreen(small);
        smallScreen = driver.screenText();
    });
    driver.resize(80, 25).check([&] { atFull = expectWholeFrameOnScreen("80 x 25"); });
    driver.resize(c.small.x, c.small.y).check([&] {
        atSmallAgain = expectWholeFrameOnScreen(small + " again");
        EXPECT_EQ(driver.screenText(), smallScreen) << small << " again";
    });
    driver.resize(80, 25);
    keys(c.dialog.close);
    runProgram();
    const TPoint desk = {c.small.x, c.small.y - 2};
    const TPoint full = atFull.b - atFull.a;
    EXPECT_EQ(atSmall.b - atSmall.a, (TPoint{std::min(full.x, desk.x), std::min(full.y, desk.y)}))
        << "squeezed by more than the screen asks";
    EXPECT_EQ(atSmallAgain, atSmall);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFitTest, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& testInfo) {
                             const FitCase& c = testInfo.param;
                             return std::string(c.dialog.name) + std::to_string(c.small.x) + "x" +
                                    std::to_string(c.small.y) +
                                    (c.startedSmall ? "Started" : "Resized");
                         });

} // namespace
