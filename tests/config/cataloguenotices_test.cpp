// What the configuration manager tells staff about launcher.cfg: a load that kept only part of
// the file, and a save that is refused because of it.
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <climits>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "support/casename.h"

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

// launcher.cfg as something a save must not write, and what staff are told instead.
struct RefusedTargetCase {
    const char* what;
    bool needsRoot;
    void (*make)();
    // The message, with "<dir>" for the directory the manager works in.
    const char* message;
};

void PrintTo(const RefusedTargetCase& c, std::ostream* os)
{
    *os << c.what;
}

std::string workingDirectory()
{
    char directory[PATH_MAX];
    return getcwd(directory, sizeof directory) ? directory : "";
}

class RefusedTargetNotice : public CatalogueNotices,
                            public ::testing::WithParamInterface<RefusedTargetCase> {};

// "~S~ave & Close" asks nothing (nothing on disk is a catalogue that another program changed),
// tells why the save is refused, keeps the manager open and leaves the target as it was.
TEST_P(RefusedTargetNotice, TellsWhyAndKeepsTheTarget)
{
    const RefusedTargetCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "needs root to make " << c.what;
    c.make();
    struct stat before {};
    ASSERT_EQ(lstat("launcher.cfg", &before), 0);
    loadConfig();
    std::string message = c.message;
    if (message.find("<dir>") != std::string::npos)
        message.replace(message.find("<dir>"), 5, workingDirectory());
    driver.key(kbIns).key(kbTab).type("Doom").key(kbTab).type("doom.exe").key(kbEnter);
    driver.type("s").check([&] {
        EXPECT_EQ(frontDialogTitle(), warningTitle);
        EXPECT_EQ(frontMessage(), message);
    });
    driver.key(kbEnter).check([&] {
        EXPECT_EQ(frontDialogTitle(), managerTitle);
        struct stat after {};
        ASSERT_EQ(lstat("launcher.cfg", &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    });
    driver.key(kbEsc);
    EXPECT_EQ(runConfigDialog(), cmCancel);
    if (access("data/real.cfg", F_OK) == 0) {
        EXPECT_EQ(readFileBytes("data/real.cfg"), savedFileBytes({"Alpha|a.exe|"}));
    }
}

void makeLinkToDevice()
{
    ASSERT_EQ(mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(symlink("null", "launcher.cfg"), 0);
}

void makeFifo()
{
    ASSERT_EQ(mkfifo("launcher.cfg", 0666), 0);
}

// A catalogue of root's, and a link to it that another user planted where root saves.
void makePlantedLink()
{
    ASSERT_EQ(mkdir("data", 0755), 0);
    writeFileBytes("data/real.cfg", savedFileBytes({"Alpha|a.exe|"}));
    ASSERT_EQ(symlink("data/real.cfg", "launcher.cfg"), 0);
    ASSERT_EQ(lchown("launcher.cfg", 65534, 65534), 0);
}

// clang-format off
const RefusedTargetCase refusedTargets[] = {
    {"a link to a device", true, makeLinkToDevice,
     "launcher.cfg was not saved: it is a device, not a regular file, and only a regular file is "
     "ever replaced. The file on disk is unchanged."},
    {"a FIFO", false, makeFifo,
     "launcher.cfg was not saved: it is a FIFO, not a regular file, and only a regular file is "
     "ever replaced. The file on disk is unchanged."},
    {"a link another user planted", true, makePlantedLink,
     "launcher.cfg was not saved: it leads through the link <dir>/launcher.cfg, which belongs to "
     "nobody. A link is followed only when it is yours (root) or root's, so that nobody can aim a "
     "save at a file. The file on disk is unchanged."},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, RefusedTargetNotice, ::testing::ValuesIn(refusedTargets),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

} // namespace
