// When go.bat cannot be written the launcher says so, naming the program and the reason, and
// stays as it was: open, with the catalogue, and with no file left behind; the visitor can try
// again or leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#define Uses_TKeys
#include <tvision/tv.h>

#include "catalogue/catalogue.h"
#include "launcher/launcherharness.h"
#include "support/casename.h"
#include "support/views.h"

namespace {

using Names = std::vector<std::string>;

const std::string oldScript = "@echo off\r\nOLD.EXE\r\n";

struct LaunchFailure {
    const char* what;
    // Puts the directory in shape, in the test process.
    std::function<void()> prepare;
    // Limits the child that runs the launcher; false when that is not possible here.
    std::function<bool()> restrict;
    const char* reason;
    Names entriesAfter;
};

void PrintTo(const LaunchFailure& c, std::ostream* out)
{
    *out << c.what;
}

class LaunchFailureTest : public HeadlessLauncherTest,
                          public ::testing::WithParamInterface<LaunchFailure> {};

TEST_P(LaunchFailureTest, IsToldAndTheLauncherStaysOpen)
{
    const LaunchFailure& c = GetParam();
    writeCatalogueFile(numberedEntries(12));
    c.prepare();
    struct stat script {};
    const bool scriptIsAFile = stat("go.bat", &script) == 0 && S_ISREG(script.st_mode);
    const std::string before = scriptIsAFile ? readFileBytes("go.bat") : "";
    int status = runInChild([&] {
        if (!c.restrict())
            return 77;
        std::string message, title;
        driver.type("3").check([&] {
            title = frontDialogTitle();
            message = frontMessage();
        });
        driver.key(kbAltO).key(kbEsc);
        ushort result = runLauncher();
        bool told = title == "Error" &&
                    message == std::string("Program 3 could not be started because go.bat could "
                                           "not be written: ") +
                                   c.reason + ".";
        if (!told)
            std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
        return told && result == cmCancel && programCount == 12 ? 0 : 1;
    });
    if (status == 77)
        GTEST_SKIP() << "this restriction cannot be set up here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(directoryEntries("."), c.entriesAfter);
    if (scriptIsAFile) {
        EXPECT_EQ(readFileBytes("go.bat"), before) << "an old go.bat keeps its bytes";
    }
}

// clang-format off
const LaunchFailure launchFailures[] = {
    {"a directory named go.bat", [] { ASSERT_EQ(mkdir("go.bat", 0755), 0); }, [] { return true; },
     "Is a directory", {"go.bat", "launcher.cfg"}},
    {"a full disk", [] { writeFileBytes("go.bat", oldScript); }, [] { return limitFileSize(40); },
     "File too large", {"go.bat", "launcher.cfg"}},
    {"a directory the visitor may not write", [] { ASSERT_EQ(chmod(".", 0555), 0); },
     [] { return dropRootPrivileges(); }, "Permission denied", {"launcher.cfg"}},
    {"a read-only go.bat", [] {
         writeFileBytes("go.bat", oldScript);
         ASSERT_EQ(chmod("go.bat", 0444), 0);
     }, [] { return true; }, "Permission denied", {"go.bat", "launcher.cfg"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, LaunchFailureTest, ::testing::ValuesIn(launchFailures),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

// The box's focused button is "~O~K", so every key that presses a focused button closes it, and
// the launcher is back as it was, not launching: Enter here is the box's, not the status line's.
struct ClosingKey {
    const char* name;
    ushort keyCode;
};
void PrintTo(const ClosingKey& c, std::ostream* os)
{
    *os << c.name;
}

class LaunchFailureBoxTest : public HeadlessLauncherTest,
                             public ::testing::WithParamInterface<ClosingKey> {};

TEST_P(LaunchFailureBoxTest, ClosesAndTheLauncherStaysOpen)
{
    writeCatalogueFile(numberedEntries(12));
    ASSERT_EQ(mkdir("go.bat", 0755), 0);
    driver.type("3").check([] { EXPECT_EQ(frontDialogTitle(), "Error"); });
    driver.key(GetParam().keyCode).check([] { EXPECT_EQ(frontDialogTitle(), launcherTitle); });
    driver.key(kbEsc);
    EXPECT_EQ(runLauncher(), cmCancel);
}

INSTANTIATE_TEST_SUITE_P(Keys, LaunchFailureBoxTest,
                         ::testing::Values(ClosingKey{"Enter", kbEnter}, ClosingKey{"Esc", kbEsc},
                                           ClosingKey{"Space", ' '}, ClosingKey{"o", 'o'},
                                           ClosingKey{"AltO", kbAltO}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
