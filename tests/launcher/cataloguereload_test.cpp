#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#define Uses_TDeskTop
#define Uses_TProgram
#include <tvision/tv.h>

#include "catalogue/catalogue.h"
#include "support/casename.h"
#include "launcher/launcherharness.h"
#include "launcher/tlauncherdialog.h"
#include "launcher/tprogramlistbox.h"

namespace {

std::string catalogueText(int count, const char* prefix)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += std::string(prefix) + std::to_string(i) + "|run|\r\n";
    return text;
}

void replaceByRename(const std::string& name, const std::string& text)
{
    writeFileBytes(".incoming", text);
    ASSERT_EQ(std::rename(".incoming", name.c_str()), 0);
}

void noPreparation() {}

// launcher.cfg as a link into a directory of its own, as with a shared mount.
void linkIntoSharedDirectory()
{
    ASSERT_EQ(mkdir("shared", 0755), 0);
    ASSERT_EQ(symlink("shared/launcher.cfg", "launcher.cfg"), 0);
}

struct DiskChange {
    const char* label;
    std::function<void()> prepare;
    // Gives launcher.cfg the text in its own way.
    std::function<void(const std::string&)> write;
    bool completeText; // the text ends with a line end
    bool shown;        // the idle launcher shows it at once
};

std::ostream& operator<<(std::ostream& out, const DiskChange& c)
{
    return out << c.label;
}

class CatalogueReload : public HeadlessLauncherTest,
                        public ::testing::WithParamInterface<DiskChange> {
protected:
    TLauncherDialog* launcher() const
    {
        return dynamic_cast<TLauncherDialog*>(TProgram::deskTop->current);
    }
};

// No cmRefreshList is sent: the change on disk alone wakes the launcher, which keeps the
// focused index.
TEST_P(CatalogueReload, ShowsAChangeOnDiskThatIsReadyAndNothingElse)
{
    const DiskChange& c = GetParam();
    c.prepare();
    writeCatalogueFile(numberedEntries(12));
    for (int i = 0; i < 5; i++)
        driver.key(kbDown);
    std::string text = catalogueText(20, "New ");
    if (!c.completeText)
        text += "Last|run|";
    driver.check([&] { c.write(text); });
    driver.check([&] {
        ASSERT_NE(launcher(), nullptr);
        EXPECT_EQ(launcher()->programList->focused, 5);
        if (c.shown) {
            EXPECT_EQ(programCount, c.completeText ? 20 : 21);
            EXPECT_EQ(launcher()->programList->range, programCount);
            EXPECT_EQ(driver.text(3, 3, 8), "0) New 0");
        } else {
            EXPECT_EQ(programCount, 12);
            EXPECT_EQ(driver.text(3, 3, 12), "0) Program 0");
        }
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueReload,
    ::testing::Values(
        DiskChange{"replaced by a rename", noPreparation,
                   [](const std::string& text) { replaceByRename("launcher.cfg", text); }, true,
                   true},
        DiskChange{"rewritten in place", noPreparation,
                   [](const std::string& text) { writeFileBytes("launcher.cfg", text); }, true,
                   true},
        DiskChange{"its link target replaced in another directory", linkIntoSharedDirectory,
                   [](const std::string& text) { replaceByRename("shared/launcher.cfg", text); },
                   true, true},
        DiskChange{"half written: its last line has no line end yet", noPreparation,
                   [](const std::string& text) { writeFileBytes("launcher.cfg", text); }, false,
                   false},
        DiskChange{"another file of the directory written", noPreparation,
                   [](const std::string& text) { writeFileBytes("CHANGE.log", text); }, true,
                   false}),
    [](const ::testing::TestParamInfo<DiskChange>& testInfo) {
        return caseName(testInfo.param.label);
    });

using CatalogueReloadUnderABox = HeadlessLauncherTest;

// The launcher's watch wakes the launcher's own loop only: the box of a failed launch sleeps
// while the file changes, and the launcher shows the change once the box has closed.
TEST_F(CatalogueReloadUnderABox, AChangeWhileAMessageBoxIsOpenIsShownOnceItCloses)
{
    writeCatalogueFile(numberedEntries(12));
    ASSERT_EQ(mkdir("go.bat", 0755), 0);
    driver.type("3").check([] {
        ASSERT_EQ(frontDialogTitle(), "Error");
        writeFileBytes("launcher.cfg", catalogueText(20, "New "));
    });
    driver.check([] {
        EXPECT_EQ(frontDialogTitle(), "Error");
        EXPECT_EQ(programCount, 12) << "the list changed under the box";
    });
    driver.key(kbEsc).check([&] {
        EXPECT_EQ(frontDialogTitle(), launcherTitle);
        EXPECT_EQ(programCount, 20);
        EXPECT_EQ(driver.text(3, 3, 8), "0) New 0");
    });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

} // namespace
