// What the configuration manager tells staff about launcher.cfg: a load that kept only part of
// the file, and a save that is refused because of it.
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"

namespace {

class CatalogueNotices : public ConfigHarness {
protected:
    // Ends with a complete load again, so that the refusal to save does not outlive the test.
    void TearDown() override
    {
        unlink("launcher.cfg");
        loadConfig();
        ConfigHarness::TearDown();
    }
};

TEST_F(CatalogueNotices, APartialLoadIsToldOnceAndItsSaveRefused)
{
    writeCatalogueFile(numberedEntries(22000));
    const std::string file = readFileBytes("launcher.cfg");
    loadConfig();
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), warningTitle);
        EXPECT_EQ(frontMessage(),
                  "launcher.cfg lists 22000 programs, more than the 20480 the catalogue can hold: "
                  "only the first 20480 are shown. Saving is turned off, so that the rest of the "
                  "file is not lost.");
    });
    driver.key(kbEnter).check([&] { EXPECT_EQ(frontDialogTitle(), managerTitle); });
    // Saving, even with no change, would lose 1,520 entries: refused, the file unchanged.
    driver.type("s").check([&] {
        EXPECT_EQ(frontDialogTitle(), warningTitle);
        EXPECT_EQ(frontMessage(),
                  "launcher.cfg was not saved: it lists programs that could not be loaded, and "
                  "saving would delete them. The file on disk is unchanged.");
    });
    driver.key(kbEnter).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle) << "the notice of the load is not shown again";
        EXPECT_EQ(readFileBytes("launcher.cfg"), file);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

struct TooLargeCase {
    const char* what;
    int entriesFirst; // entries at the start of the file, before more than the load reads
    const char* message;
};

void PrintTo(const TooLargeCase& c, std::ostream* os)
{
    *os << c.what;
}

class TooLargeFileNotice : public CatalogueNotices,
                           public ::testing::WithParamInterface<TooLargeCase> {};

// A file larger than the load reads: the notice counts the entries read and says that the rest
// of the file was not read.
TEST_P(TooLargeFileNotice, CountsTheEntriesRead)
{
    std::string file;
    for (const CatalogueEntry& entry : numberedEntries(GetParam().entriesFirst))
        file += catalogueLine(entry) + "\r\n";
    file += std::string(size_t(maxCatalogueFileBytes), '#') + "\r\nLast|last.exe|\r\n";
    writeFileBytes("launcher.cfg", file);
    loadConfig();
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), warningTitle);
        EXPECT_EQ(frontMessage(), GetParam().message);
    });
    driver.key(kbEnter).key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TooLargeFileNotice,
    ::testing::Values(
        TooLargeCase{"OneEntry", 1,
                     "launcher.cfg is larger than the 32 MiB the launcher reads: 1 program was read, "
                     "and the rest of the file was not. Saving is turned off, so that the rest of "
                     "the file is not lost."},
        TooLargeCase{"TwoEntries", 2,
                     "launcher.cfg is larger than the 32 MiB the launcher reads: 2 programs were "
                     "read, and the rest of the file was not. Saving is turned off, so that the "
                     "rest of the file is not lost."},
        TooLargeCase{"MoreThanFit", 20500,
                     "launcher.cfg is larger than the 32 MiB the launcher reads: 20500 programs "
                     "were read, and the rest of the file was not. Only 20480 of them fit the "
                     "catalogue. Saving is turned off, so that the rest of the file is not lost."}),
    [](const ::testing::TestParamInfo<TooLargeCase>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(CatalogueNotices, ACompleteLoadOpensTheManagerAtOnce)
{
    writeCatalogueFile(numberedEntries(maxProgramCapacity));
    loadConfig();
    driver.check([&] { EXPECT_EQ(frontDialogTitle(), managerTitle); });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
}

// launcher.cfg pushed anew while the manager was open: "~S~ave & Close" asks first. "~K~eep file"
// (focused, so Enter chooses it) leaves the pushed file and the manager open with the edit; a
// second save asks again, and "~O~verwrite" writes the catalogue shown.
TEST_F(CatalogueNotices, ASaveOverAFilePushedMeanwhileAsksFirst)
{
    const std::string pushed = savedFileBytes({"Pushed|p.exe|"});
    writeFileBytes("launcher.cfg", savedFileBytes({"Alpha|a.exe|"}));
    loadConfig();
    driver.key(kbIns).key(kbTab).type("Doom").key(kbTab).type("doom.exe").key(kbEnter);
    driver.check([&] {
        writeFileBytes(".incoming", pushed);
        ASSERT_EQ(rename(".incoming", "launcher.cfg"), 0);
    });
    driver.type("s").check([&] {
        EXPECT_EQ(frontDialogTitle(), "Confirm");
        EXPECT_EQ(frontMessage(),
                  "launcher.cfg was changed on disk after it was loaded, by another program. "
                  "Saving would replace it with the catalogue shown here, and its changes would "
                  "be lost.");
        EXPECT_EQ(focusedButtonTitle(), "~K~eep file");
    });
    driver.key(kbEnter).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        EXPECT_EQ(readFileBytes("launcher.cfg"), pushed);
        EXPECT_EQ(catalogueLines(), (std::vector<std::string>{"Alpha|a.exe|", "Doom|doom.exe|"}));
    });
    driver.type("s").check([&] { EXPECT_EQ(frontDialogTitle(), "Confirm"); });
    driver.type("o");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({"Alpha|a.exe|", "Doom|doom.exe|"}));
}

// A file as it was loaded is saved at once, also after it was touched or put back unchanged.
TEST_F(CatalogueNotices, ASaveOverTheLoadedFileAsksNothing)
{
    const std::string loaded = savedFileBytes({"Alpha|a.exe|"});
    writeFileBytes("launcher.cfg", loaded);
    loadConfig();
    driver.check([&] {
        writeFileBytes(".incoming", loaded);
        ASSERT_EQ(rename(".incoming", "launcher.cfg"), 0);
    });
    driver.key(kbDel).type("y").type("s");
    EXPECT_EQ(runConfigDialog(), cmOK);
    EXPECT_EQ(readFileBytes("launcher.cfg"), savedFileBytes({}));
}

} // namespace
