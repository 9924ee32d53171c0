/*
 * Checks how launcher.cfg is read into the catalogue and written back, with real files in a
 * scratch directory. Load tests write bytes, call loadConfig and compare the resulting entries;
 * save tests fill the catalogue, call catalogueFile.save() and compare the bytes and the directory
 * listing. The catalogue (programs, programCount, programCapacity) and catalogueFile are globals
 * that outlive a single test, so the fixtures clear the catalogue before and after, and the
 * partial-load fixture also resets the load report. Further fixtures build on one another: one
 * puts an old file beside a large unsaved catalogue, and the next locks the directory as well.
 * Cases that need another user or a private mount run the save apart and hand back a result.
 */
#include "catalogue/cataloguefile.h"

#include "catalogue/catalogue.h"
#include "fileio/contenthash.h"
#include "support/catalogueentries.h"
#include "support/casename.h"
#include "support/childprocess.h"
#include "support/fileutil.h"
#include "support/filesizelimit.h"
#include "support/hangingfiles.h"
#include "support/lockeddirectory.h"
#include "support/privilege.h"
#include "support/scratchdir.h"

#include <cerrno>
#include <functional>
#include <ostream>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// What saveConfig writes before the entries.
const std::string header = savedFileBytes({});

// Each test runs in a directory of its own with the catalogue unallocated.
class CatalogueFileTest : public ScratchDirTest {
protected:
    // The scratch directory comes first, then the catalogue is emptied, because entries left by an
    // earlier test would still be in the globals.
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        cleanupPrograms();
    }
    // Undoes SetUp in reverse order, so the entries are freed before the base fixture finishes.
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }
};

// One input file and the entries it must give. The text in what serves as the failure message and,
// through caseName, as the test's name, so it may contain blanks and punctuation.
struct LoadCase {
    const char* what;
    std::string file;
    CatalogueEntries entries;
};

// GoogleTest finds this by its name and signature and prints the description instead of the bytes
// of the whole struct.
void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.what;
}

class LoadConfigLines : public CatalogueFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadConfigLines, LoadsTheEntryLines)
{
    const LoadCase& c = GetParam();
    writeFileBytes(catalogueFileName, c.file);
    loadConfig();
    EXPECT_EQ(catalogueEntries(), c.entries) << c.what;
}

// Four characters "a|b|" and 1019 of path make exactly 1023, the longest piece the loader takes
// from a line at once. What follows in the same line is parsed as a line of its own: "x|y|z"
// becomes a second entry, while "more path" has no bars and is dropped. In the last case "a|" and
// 1021 c's fill the piece without a second bar, so that piece is lost and "|d|e|f" gives an empty
// name, "d" and "e|f".
const std::string piece1023 = "a|b|" + std::string(1019, 'p');

// clang-format off
const LoadCase loadCases[] = {
    {"the header written by a save", header, {}},
    {"LF line ends", "A|B|C\nD|E|F\n", {{"A", "B", "C"}, {"D", "E", "F"}}},
    {"CR LF line ends", "A|B|C\r\nD|E|F\r\n", {{"A", "B", "C"}, {"D", "E", "F"}}},
    {"lone CR inside fields", "N\ram|C\rmd|P\r\n", {{"Nam", "Cmd", "P"}}},
    {"last line without line end", "A|B|C\nD|E|F", {{"A", "B", "C"}, {"D", "E", "F"}}},
    {"path keeps further bars", "A|B|C|D\n", {{"A", "B", "C|D"}}},
    {"empty path", "A|B|\n", {{"A", "B", ""}}},
    {"empty name", "|B|C\n", {{"", "B", "C"}}},
    {"all fields empty", "||\n", {{"", "", ""}}},
    {"fewer than two bars", "A|B\nA\n\nX|Y|Z\n", {{"X", "Y", "Z"}}},
    {"comment", "#A|B|C\n# note\nX|Y|Z\n", {{"X", "Y", "Z"}}},
    {"blank before # is no comment", " #A|B|C\n", {{" #A", "B", "C"}}},
    {"nothing is trimmed", " a \t| b |\tc \n", {{" a \t", " b ", "\tc "}}},
    {"empty lines", "\n\r\n\nA|B|C\n\n", {{"A", "B", "C"}}},
    {"Ctrl-Z inside a line ends the data", "A|B|C\nD|E\x1a|F\nG|H|I\n", {{"A", "B", "C"}}},
    {"Ctrl-Z after a complete field", "A|B|C\x1aX\nD|E|F\n", {{"A", "B", "C"}}},
    {"trailing Ctrl-Z", "A|B|C\r\n\x1a", {{"A", "B", "C"}}},
    {"NUL ends the line before the second bar", "A|B\0|C\nD|E|F\n"s, {{"D", "E", "F"}}},
    {"NUL ends the path", "A|B|C\0D|E\nX|Y|Z\n"s, {{"A", "B", "C"}, {"X", "Y", "Z"}}},
    {"1023 characters read whole, their LF alone skipped", piece1023 + "\n" + "X|Y|Z\n",
     {{"a", "b", std::string(1019, 'p')}, {"X", "Y", "Z"}}},
    {"CR LF after 1023 characters", piece1023 + "\r\n", {{"a", "b", std::string(1019, 'p')}}},
    {"second piece is an entry of its own", piece1023 + "x|y|z\n",
     {{"a", "b", std::string(1019, 'p')}, {"x", "y", "z"}}},
    {"second piece is a comment", piece1023 + "#x|y|z\n", {{"a", "b", std::string(1019, 'p')}}},
    {"second piece without bars is skipped", piece1023 + "more path\n",
     {{"a", "b", std::string(1019, 'p')}}},
    {"first piece without its second bar, the rest an entry",
     "a|" + std::string(1021, 'c') + "|d|e|f\n", {{"", "d", "e|f"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, LoadConfigLines, ::testing::ValuesIn(loadCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

TEST_F(CatalogueFileTest, MissingFileEmptiesTheCatalogue)
{
    // The old entry is there so that an empty catalogue afterwards proves that the load cleared
    // it, and not merely that nothing was ever allocated.
    setCatalogue({{"old", "old", "old"}});
    loadConfig();
    EXPECT_EQ(programs, nullptr);
    EXPECT_EQ(programCount, 0);
    EXPECT_EQ(programCapacity, 0);
}

TEST_F(CatalogueFileTest, FileWithoutEntriesLeavesItUnallocated)
{
    // Three ways to have no entries: an empty file, the header alone, and a header followed by a
    // comment and a line with fewer than two bars. None of them may allocate the array, so
    // programs stays null and the capacity 0.
    for (const std::string& file :
         {std::string(), header, header + "# only comments\r\nnot an entry\r\n"}) {
        writeFileBytes(catalogueFileName, file);
        // Set again in each round, since the load of the round before has emptied the catalogue.
        setCatalogue({{"old", "old", "old"}});
        loadConfig();
        // PrintToString escapes the CR and LF, so a failure shows which of the three files was
        // loaded.
        EXPECT_EQ(programs, nullptr) << testing::PrintToString(file);
        EXPECT_EQ(programCount, 0);
        EXPECT_EQ(programCapacity, 0);
    }
}

TEST_F(CatalogueFileTest, UnreadableFileEmptiesTheCatalogue)
{
    // A directory under the file's name cannot be read as a file even by root, whereas taking away
    // the read permission would not stop root.
    ASSERT_EQ(mkdir(catalogueFileName, 0755), 0);
    setCatalogue({{"old", "old", "old"}});
    loadConfig();
    EXPECT_EQ(programs, nullptr);
    EXPECT_EQ(programCount, 0);
}

TEST_F(CatalogueFileTest, CapacityGrowsByDoublingWhileLoading)
{
    // The array starts with room for 10 and doubles when full: the 11th entry takes it to 20 and
    // the 21st to 40. Twenty-one is therefore the smallest count that shows two doublings.
    std::string file = header;
    for (int i = 0; i < 21; ++i)
        file += "P" + std::to_string(i) + "|cmd|dir\r\n";
    writeFileBytes(catalogueFileName, file);
    loadConfig();
    EXPECT_EQ(programCount, 21);
    EXPECT_EQ(programCapacity, 40);
    EXPECT_STREQ(programs[20].name, "P20");
}

// A load tells which file it read, from the descriptor it read; no file, no identity.
TEST_F(CatalogueFileTest, ALoadTellsWhichFileItRead)
{
    writeFileBytes(catalogueFileName, header + "A|B|C\r\n");
    struct stat info {};
    ASSERT_EQ(stat(catalogueFileName, &info), 0);
    loadConfig();
    const FileIdentity& file = catalogueFile.lastLoad().file;
    EXPECT_TRUE(file.known);
    EXPECT_EQ(file.device, info.st_dev);
    EXPECT_EQ(file.inode, info.st_ino);
    EXPECT_EQ(file.size, info.st_size);
    // The second load finds no file and must clear the identity; a stale one would still name the
    // inode just removed.
    ASSERT_EQ(unlink(catalogueFileName), 0);
    loadConfig();
    EXPECT_FALSE(catalogueFile.lastLoad().file.known);
}

// Whether launcher.cfg on disk is still what the last load read (or the last save wrote), after
// what another program may do to it meanwhile.
struct ChangeOnDisk {
    // A change made behind the program's back and whether changedOnDisk() must report it. Here
    // what is used unaltered as the test's name, so it may hold letters and digits only.
    const char* what;
    std::function<void()> change;
    bool changed;
};

void PrintTo(const ChangeOnDisk& c, std::ostream* os)
{
    *os << c.what;
}

// Puts a new file under the catalogue's name, as a program does that writes aside and renames. The
// inode is a different one even when the bytes are equal, so this can separate a change of
// identity from a change of content. It returns void because ASSERT_EQ leaves the function by a
// plain return.
void replaceByRename(const std::string& bytes)
{
    writeFileBytes(".incoming", bytes);
    ASSERT_EQ(rename(".incoming", catalogueFileName), 0);
}

const std::string loadedBytes = header + "Alpha|a.exe|\r\nBeta|b.exe|\r\n";

class CatalogueFileChangeTest : public CatalogueFileTest,
                                public ::testing::WithParamInterface<ChangeOnDisk> {};

TEST_P(CatalogueFileChangeTest, TellsAChangeSinceTheLoad)
{
    writeFileBytes(catalogueFileName, loadedBytes);
    loadConfig();
    GetParam().change();
    // Content decides, not identity or time: the same bytes in another inode and a touched file
    // are no change. A file that was removed counts as unchanged too, while one that appears after
    // a load without a file is a change.
    EXPECT_EQ(catalogueFile.changedOnDisk(), GetParam().changed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueFileChangeTest,
    ::testing::Values(
        ChangeOnDisk{"Untouched", [] {}, false},
        ChangeOnDisk{"ReplacedByARename", [] { replaceByRename(header + "Pushed|p.exe|\r\n"); }, true},
        ChangeOnDisk{"ReplacedByTheSameBytes", [] { replaceByRename(loadedBytes); }, false},
        // As long as before and within the same moment: only the bytes tell.
        ChangeOnDisk{"RewrittenInPlaceAsLong",
                     [] { writeFileBytes(catalogueFileName, header + "Alpha|a.exe|\r\nGamma|g.exe|\r\n"); }, true},
        ChangeOnDisk{"Touched", [] { ASSERT_EQ(utimensat(AT_FDCWD, catalogueFileName, nullptr, 0), 0); }, false},
        ChangeOnDisk{"Removed", [] { ASSERT_EQ(unlink(catalogueFileName), 0); }, false}),
    [](const ::testing::TestParamInfo<ChangeOnDisk>& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(CatalogueFileTest, AFileThatAppearedAfterTheLoadIsAChange)
{
    loadConfig();
    EXPECT_FALSE(catalogueFile.changedOnDisk());
    writeFileBytes(catalogueFileName, header + "Pushed|p.exe|\r\n");
    EXPECT_TRUE(catalogueFile.changedOnDisk());
}

// What a save wrote is the file known from then on.
TEST_F(CatalogueFileTest, ASavedFileIsNoChange)
{
    writeFileBytes(catalogueFileName, loadedBytes);
    loadConfig();
    setCatalogue({{"Saved", "s.exe", ""}});
    ASSERT_TRUE(catalogueFile.save().saved());
    EXPECT_FALSE(catalogueFile.changedOnDisk());
    writeFileBytes(catalogueFileName, header + "Pushed|p.exe|\r\n");
    EXPECT_TRUE(catalogueFile.changedOnDisk());
}

// Hashes the whole content in one go, header included, for comparison with the hash the catalogue
// file gathered itself.
std::uint64_t hashOf(const std::string& bytes)
{
    ContentHash hash;
    hash.add(bytes.data(), bytes.size());
    return hash.value();
}

// What the catalogue file remembers of launcher.cfg is what a load read and a successful save
// wrote, and nothing else changes it.
TEST_F(CatalogueFileTest, TheKnownFileIsWhatWasLastReadOrWritten)
{
    loadConfig();
    EXPECT_FALSE(catalogueFile.known().exists);

    writeFileBytes(catalogueFileName, loadedBytes);
    loadConfig();
    EXPECT_TRUE(catalogueFile.known().exists);
    EXPECT_EQ(catalogueFile.known().identity.inode, catalogueFile.lastLoad().file.inode);
    EXPECT_EQ(catalogueFile.known().hash, hashOf(loadedBytes));

    setCatalogue({{"Saved", "s.exe", ""}});
    ASSERT_TRUE(catalogueFile.save().saved());
    // The expected hash is taken from the bytes found on disk after the save, so it holds whatever
    // the save wrote and does not rest on a second copy of the format.
    const std::string savedBytes = readFileBytes(catalogueFileName);
    struct stat info {};
    ASSERT_EQ(stat(catalogueFileName, &info), 0);
    EXPECT_EQ(catalogueFile.known().identity.inode, info.st_ino);
    EXPECT_EQ(catalogueFile.known().hash, hashOf(savedBytes));

    ASSERT_EQ(chmod(catalogueFileName, 0444), 0);
    setCatalogue({{"Refused", "r.exe", ""}});
    ASSERT_FALSE(catalogueFile.save().saved()) << "nobody may write a file of mode 0444";
    EXPECT_EQ(catalogueFile.known().hash, hashOf(savedBytes)) << "a failed save remembers nothing";
}

TEST_F(CatalogueFileTest, LoadingTwiceGivesTheSameCatalogue)
{
    writeFileBytes(catalogueFileName, header + "A|B|C\r\nD|E|F\r\n");
    loadConfig();
    CatalogueEntries first = catalogueEntries();
    // A second load replaces the entries and does not append to them. With two entries the
    // capacity is again the initial 10.
    loadConfig();
    EXPECT_EQ(catalogueEntries(), first);
    EXPECT_EQ(programCapacity, 10);
}

TEST_F(CatalogueFileTest, AFullFileLoadsCompletely)
{
    // The exact boundary: a file with maxProgramCapacity entries still counts as completely
    // loaded, and so it may be saved. One that holds more is covered by PartialLoadTest.
    writeCatalogueFile(numberedEntries(maxProgramCapacity));
    loadConfig();
    EXPECT_EQ(programCount, maxProgramCapacity);
    EXPECT_EQ(catalogueFile.lastLoad().outcome, CatalogueLoadReport::Complete);
    EXPECT_EQ(catalogueFile.lastLoad().entriesInFile, int(maxProgramCapacity));
    EXPECT_TRUE(catalogueFile.save().saved());
}

// Loads that keep only part of the file. Each test ends with a complete load again, so that the
// refusal to save does not outlive it.
class PartialLoadTest : public CatalogueFileTest {
protected:
    // catalogueFile keeps its last load report from test to test. Loading with the file gone
    // replaces the partial report, and this has to happen before the base class ends the scratch
    // directory and clears the catalogue.
    void TearDown() override
    {
        unlink(catalogueFileName);
        loadConfig();
        CatalogueFileTest::TearDown();
    }

    // A save would lose the entries that were not loaded: it is refused and the file stays.
    void expectSaveRefused(const std::string& file)
    {
        // The outcome is checked by name, since a save that failed for another reason would also
        // leave the file alone. The listing shows that no temporary file was left behind.
        EXPECT_EQ(catalogueFile.save().outcome, CatalogueSaveReport::RefusedPartialLoad);
        EXPECT_EQ(readFileBytes(catalogueFileName), file);
        EXPECT_EQ(directoryEntries("."), std::vector<std::string>{catalogueFileName});
    }
};

TEST_F(PartialLoadTest, EntriesBeyondTheLimitAreCountedAndProtected)
{
    // The limit is 20480, so 1520 of the 22000 entries are counted but not kept. Doubling from 10
    // reaches 20480 exactly after eleven steps, which is why the capacity equals the limit.
    writeCatalogueFile(numberedEntries(22000));
    const std::string file = readFileBytes(catalogueFileName);
    loadConfig();
    // This must be an ASSERT: the lines below index the last element and would read outside a
    // shorter array.
    ASSERT_EQ(programCount, maxProgramCapacity);
    EXPECT_EQ(programCapacity, maxProgramCapacity);
    EXPECT_STREQ(programs[maxProgramCapacity - 1].name, "Program 20479");
    EXPECT_STREQ(programs[maxProgramCapacity - 1].command, "run-20479");
    EXPECT_EQ(catalogueFile.lastLoad().outcome, CatalogueLoadReport::TooManyEntries);
    EXPECT_EQ(catalogueFile.lastLoad().entriesInFile, 22000);
    expectSaveRefused(file);
}

// A file past the byte limit is read only up to it: the first entries load, the rest is kept
// out of reach of a save.
TEST_F(PartialLoadTest, AFileBeyondTheByteLimitIsCutShort)
{
    // The run of '#' is as long as the byte limit and starts after the first entry, so the limit
    // falls inside it. Each piece of that run begins with '#' and is skipped as a comment, and the
    // line with "Last" is never reached. Hence entriesInFile is 1: it counts what was read, not
    // what the file holds.
    std::string file = header + "First|first.exe|\r\n";
    file += std::string(size_t(maxCatalogueFileBytes), '#') + "\r\nLast|last.exe|\r\n";
    writeFileBytes(catalogueFileName, file);
    loadConfig();
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"First", "first.exe", ""}}));
    EXPECT_EQ(catalogueFile.lastLoad().outcome, CatalogueLoadReport::TooLarge);
    EXPECT_EQ(catalogueFile.lastLoad().entriesInFile, 1);
    expectSaveRefused(file);
}

// Files that would hang the load: a FIFO blocks the open, /dev/zero never ends. They are read as
// unreadable.
TEST_F(CatalogueFileTest, SpecialFilesLoadAsUnreadable)
{
    // The check runs once for each special file, and the old entry is set inside it so that every
    // load has something to clear. The report must be Complete, not one of the partial outcomes
    // that block a save.
    expectEachHangingFile(catalogueFileName, [] {
        setCatalogue({{"old", "old", "old"}});
        loadConfig();
        return programCount == 0 && programs == nullptr &&
               catalogueFile.lastLoad().outcome == CatalogueLoadReport::Complete;
    });
}

TEST_F(CatalogueFileTest, SavedFileIsExact)
{
    setCatalogue({{"Word Processor", "wp.exe /n", "C:\\WP"}, {"", "", ""}, {" a b ", "x", "y|z"}});
    // A null path is written like an empty one, so this entry becomes the bare line "||".
    programs[1].setPath(nullptr);
    ASSERT_TRUE(catalogueFile.save().saved());
    EXPECT_EQ(readFileBytes(catalogueFileName), header + "Word Processor|wp.exe /n|C:\\WP\r\n"
                                                         "||\r\n"
                                                         " a b |x|y|z\r\n");
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{catalogueFileName});
}

TEST_F(CatalogueFileTest, EmptyCatalogueSavesTheHeaderOnly)
{
    // The old file is never loaded here. The catalogue is empty from SetUp, and saving it still
    // replaces the entry on disk.
    writeFileBytes(catalogueFileName, "A|B|C\r\n");
    ASSERT_TRUE(catalogueFile.save().saved());
    EXPECT_EQ(readFileBytes(catalogueFileName), header);
}

TEST_F(CatalogueFileTest, RoundTripKeepsTheCatalogue)
{
    // Blanks at the ends, empty fields and bytes above 0x7F must come back unchanged. Characters
    // that mean something to the loader, such as CR, LF, NUL and Ctrl-Z, are left out because they
    // would not survive the trip.
    CatalogueEntries entries = {{"Editor", "edit.com", "C:\\DOS"},
                                {"Blanks ", " cmd /c dir ", " "},
                                {"Empty path", "ver", ""},
                                {"", "no name", "x"},
                                {"High bytes \xb3\xc4\xe9", "\xff", "\x80"}};
    setCatalogue(entries);
    ASSERT_TRUE(catalogueFile.save().saved());
    // Clears the catalogue so that the entries compared below can have come from the file alone.
    cleanupPrograms();
    loadConfig();
    EXPECT_EQ(catalogueEntries(), entries);
}

TEST_F(CatalogueFileTest, NullPathReadsBackEmpty)
{
    setCatalogue({{"A", "B", ""}});
    programs[0].setPath(nullptr);
    ASSERT_TRUE(catalogueFile.save().saved());
    loadConfig();
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"A", "B", ""}}));
}

TEST_F(CatalogueFileTest, HashNameIsWrittenButReadsBackAsComment)
{
    setCatalogue({{"#hidden", "a", "b"}, {"shown", "c", "d"}});
    ASSERT_TRUE(catalogueFile.save().saved());
    // The name is written as it is, without an escape, so the next load takes the line for a
    // comment: two entries saved, one read back.
    EXPECT_NE(readFileBytes(catalogueFileName).find("#hidden|a|b\r\n"), std::string::npos);
    loadConfig();
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"shown", "c", "d"}}));
}

TEST_F(CatalogueFileTest, BarInNameShiftsTheFields)
{
    setCatalogue({{"A|B", "cmd", "dir"}});
    ASSERT_TRUE(catalogueFile.save().saved());
    loadConfig();
    // The saved line is "A|B|cmd|dir". The loader splits at the first two bars and leaves the rest
    // to the path, so each field moves up by one.
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"A", "B", "cmd|dir"}}));
}

TEST_F(CatalogueFileTest, LongSavedLineReadsBackInPieces)
{
    // Of the 1500 q's, 1019 fit into the first piece and 481 remain. The "|x|y" at the end gives
    // that remainder its two bars; without them it would be dropped instead of becoming an entry.
    std::string longPath(1500, 'q');
    setCatalogue({{"n", "c", longPath + "|x|y"}});
    ASSERT_TRUE(catalogueFile.save().saved());
    loadConfig();
    // "n|c|" and 1019 q's make the first piece; the rest of the line is parsed on its own.
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"n", "c", std::string(1019, 'q')},
                                                    {std::string(481, 'q'), "x", "y"}}));
}

TEST_F(CatalogueFileTest, FullCatalogueSavesAndLoadsBack)
{
    CatalogueEntries entries;
    for (int i = 0; i < maxProgramCapacity; ++i)
        entries.push_back({"Program " + std::to_string(i), "run" + std::to_string(i), "/p"});
    setCatalogue(entries);
    ASSERT_TRUE(catalogueFile.save().saved());
    loadConfig();
    EXPECT_EQ(catalogueEntries(), entries);
}

// The old file must survive every failed save byte for byte, and no temporary file may remain.
class FailingSaveTest : public CatalogueFileTest {
protected:
    const std::string oldFile = header + "Old|old.exe|C:\\OLD\r\n";

    // The 2000 new entries take up nearly 49,000 bytes, far more than the 4096 allowed in the
    // tests with a size limit, so those saves cannot fit. The count also differs from the single
    // entry in the old file, which shows whether a failed save touched the catalogue in memory.
    void SetUp() override
    {
        CatalogueFileTest::SetUp();
        writeFileBytes(catalogueFileName, oldFile);
        CatalogueEntries entries;
        for (int i = 0; i < 2000; ++i)
            entries.push_back({"New " + std::to_string(i), "new.exe", "C:\\NEW"});
        setCatalogue(entries);
    }

    // The save runs without root's rights because root is not held back by mode bits, and these
    // tests would then prove nothing about them.
    void expectSaveRefusedForAnOrdinaryUser()
    {
        expectAsOrdinaryUser([] { EXPECT_FALSE(catalogueFile.save().saved()); });
        expectOldFileIntact();
    }

    void expectOldFileIntact()
    {
        EXPECT_EQ(readFileBytes(catalogueFileName), oldFile);
        EXPECT_EQ(directoryEntries("."), std::vector<std::string>{catalogueFileName});
        EXPECT_EQ(programCount, 2000) << "a failed save leaves the catalogue alone";
    }
};

TEST_F(FailingSaveTest, ReadOnlyCatalogueFileInAnUnwritableDirectory)
{
    ASSERT_EQ(chmod(catalogueFileName, 0444), 0);
    // Both ways to save are closed: the file's mode forbids a rewrite in place, and the
    // directory's forbids creating or renaming a file beside it.
    ASSERT_EQ(chmod(".", 0555), 0);
    expectSaveRefusedForAnOrdinaryUser();
}

// Root may write any file, but one that nobody may write by its mode is still not replaced.
TEST_F(FailingSaveTest, ReadOnlyCatalogueFileForRoot)
{
    ASSERT_EQ(chmod(catalogueFileName, 0444), 0);
    const CatalogueSaveReport save = catalogueFile.save();
    EXPECT_EQ(save.outcome, CatalogueSaveReport::Failed);
    // The kernel would not refuse root here, so EACCES has to come from the save's own look at the
    // mode bits.
    EXPECT_EQ(save.error, EACCES);
    struct stat info {};
    ASSERT_EQ(stat(catalogueFileName, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0444));
    expectOldFileIntact();
}

TEST_F(FailingSaveTest, ReadOnlyCatalogueFile)
{
    // The directory is writable, so only the file's own mode can refuse the replacement.
    ASSERT_EQ(chmod(catalogueFileName, 0444), 0);
    // Open to everybody, so that the ordinary user may create and rename files here even if the
    // directory belongs to somebody else.
    ASSERT_EQ(chmod(".", 0777), 0);
    expectSaveRefusedForAnOrdinaryUser();
}

TEST_F(FailingSaveTest, WriteFailsPartWay)
{
    CatalogueSaveReport save;
    {
        // The limit applies to the whole process, so the block ends it before the checks below.
        // The report is declared outside the block to outlast it.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.isActive());
        save = catalogueFile.save();
    }
    EXPECT_EQ(save.outcome, CatalogueSaveReport::Failed);
    EXPECT_EQ(save.error, EFBIG);
    expectOldFileIntact();
}

TEST_F(FailingSaveTest, CatalogueFileCannotBeReplaced)
{
    ASSERT_EQ(unlink(catalogueFileName), 0);
    ASSERT_EQ(mkdir(catalogueFileName, 0755), 0);
    // The file inside keeps the directory from being empty, so it can be neither removed by a
    // plain rmdir nor replaced by a rename, even by root.
    writeFileBytes(std::string(catalogueFileName) + "/inside", "kept");
    EXPECT_FALSE(catalogueFile.save().saved());
    EXPECT_EQ(readFileBytes(std::string(catalogueFileName) + "/inside"), "kept");
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{catalogueFileName});
}

// Fills the current file system until a write fails for want of space.
bool fillFileSystem()
{
    // The file is left in place on purpose, since deleting it would free the space again.
    int fd = open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // errno is read at once, before the writes below and close() can overwrite it. Any error other
    // than ENOSPC means that the disk was not really filled.
    bool full = errno == ENOSPC;
    // Single bytes use up whatever was too small for a whole block.
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
    return full;
}

// A genuinely full disk: a small tmpfs, mounted in a private mount namespace of a child process
// so that it needs no clean-up and is invisible to everything else. Needs root; skipped otherwise.
TEST_F(FailingSaveTest, FileSystemIsFull)
{
    std::string oldBytes = oldFile;
    ASSERT_EQ(mkdir("small", 0755), 0);
    ChildResult result = runInChild([&oldBytes] {
        // The order matters. The process first gets its own mount namespace, then "/" is made
        // private so that mounts no longer spread to the parent's namespace, and only then is the
        // tmpfs mounted and entered. If any step fails, the test is skipped, not failed.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("zx-full", "small", "tmpfs", 0, "size=64k") != 0 || chdir("small") != 0)
            return ChildResult::couldNotSetUp;
        // The old file must be written before the disk is filled, or there would be no room for
        // it.
        writeFileBytes(catalogueFileName, oldBytes);
        if (readFileBytes(catalogueFileName) != oldBytes || !fillFileSystem())
            return ChildResult::couldNotSetUp;
        // Everything is checked in the child, because the mount is visible only there and a failed
        // EXPECT in a child would not reach the parent's test result. The filler belongs in the
        // listing; a temporary file does not.
        bool intact =
            !catalogueFile.save().saved() && readFileBytes(catalogueFileName) == oldBytes &&
            directoryEntries(".") == std::vector<std::string>{"filler", catalogueFileName};
        return intact ? ChildResult::passed : ChildResult::failed;
    });
    if (result == ChildResult::couldNotSetUp)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    EXPECT_EQ(result, ChildResult::passed);
}

// The kiosk's lock-down: a directory the kiosk user may not write, holding a launcher.cfg that
// belongs to that user. The save rewrites the file in place; a failure puts the old bytes back.
class LockedDirectorySaveTest : public FailingSaveTest {
protected:
    void SetUp() override
    {
        // The base class has to write the old file first. Only then is the file handed over and
        // the directory locked, which leaves rewriting in place as the one way to save.
        FailingSaveTest::SetUp();
        handToOrdinaryUser(catalogueFileName);
        lockAgainstOrdinaryUser(".");
    }

    // A sizeLimit of 0 means no limit. Otherwise the limit is set inside the function that runs as
    // the other user and before the save, so that it does not bind the test itself. The result is
    // passed only if the save succeeded.
    ChildResult saveAsOrdinaryUser(rlim_t sizeLimit)
    {
        return runAsOrdinaryUser([sizeLimit] {
            return (sizeLimit == 0 || limitFileSize(sizeLimit)) && catalogueFile.save().saved();
        });
    }

    // Gives the rewrite a place for its journal. As a member it exists before SetUp runs and lasts
    // until after TearDown.
    OrdinaryUserStateHome stateHome;
};

TEST_F(LockedDirectorySaveTest, TheFileIsRewrittenInPlace)
{
    ChildResult result = saveAsOrdinaryUser(0);
    ASSERT_NE(result, ChildResult::couldNotSetUp);
    EXPECT_EQ(result, ChildResult::passed);
    // The save happened in another process, so this one has to read the file again. Its own 2000
    // entries are replaced by the load, and the checks below therefore speak for the file.
    loadConfig();
    EXPECT_EQ(programCount, 2000);
    EXPECT_STREQ(programs[1999].name, "New 1999");
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{catalogueFileName});
}

// Without a folder of the user's own for the journal, a rewrite in place could be torn by a kill
// or a power cut: it is refused, and the report says why.
TEST_F(LockedDirectorySaveTest, WithoutAJournalFolderTheRewriteIsRefused)
{
    expectAsOrdinaryUser([] {
        // Both variables have to be made useless, since either could lead to a folder for the
        // journal. The kind of refusal then tells this case from other failed saves.
        unsetenv("XDG_STATE_HOME");
        setenv("HOME", "/nonexistent", 1);
        const CatalogueSaveReport report = catalogueFile.save();
        EXPECT_EQ(report.outcome, CatalogueSaveReport::Failed);
        EXPECT_EQ(report.refusal.kind, WriteRefusal::NoJournalPlace);
    });
    expectOldFileIntact();
}

TEST_F(LockedDirectorySaveTest, AFailedRewriteLeavesTheOldFile)
{
    ChildResult result = saveAsOrdinaryUser(4096);
    ASSERT_NE(result, ChildResult::couldNotSetUp);
    // Here failed is the wanted answer: it stands for a save that reported no success. That the
    // sandbox could not be set up is ruled out first.
    EXPECT_EQ(result, ChildResult::failed);
    expectOldFileIntact();
}

// A catalogue shared between kiosks through a link: the save changes the shared file and the
// link stays a link.
TEST_F(CatalogueFileTest, ASaveWritesThroughALink)
{
    ASSERT_EQ(mkdir("shared", 0755), 0);
    writeFileBytes("shared/launcher.cfg", header + "Old|old.exe|\r\n");
    ASSERT_EQ(symlink("shared/launcher.cfg", catalogueFileName), 0);
    loadConfig();
    setCatalogue({{"New", "new.exe", ""}});
    ASSERT_TRUE(catalogueFile.save().saved());
    struct stat link {};
    // lstat describes the link itself, where stat would follow it and report the shared file,
    // hiding a link that had been replaced by a regular file.
    ASSERT_EQ(lstat(catalogueFileName, &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(readFileBytes("shared/launcher.cfg"), header + "New|new.exe|\r\n");
    // The link's target directory is checked as well, since a save through the link could leave a
    // temporary file there.
    EXPECT_EQ(directoryEntries("shared"), std::vector<std::string>{catalogueFileName});
}

TEST_F(CatalogueFileTest, ASaveKeepsTheModeAndOwner)
{
    writeFileBytes(catalogueFileName, header);
    // A mode that a newly created file would not usually get, so a save that makes a new file
    // without copying the mode is noticed.
    ASSERT_EQ(chmod(catalogueFileName, 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        // Only root may give a file away. A file newly created by root would belong to root, so
        // finding the ordinary user and group afterwards proves that the save kept them.
        ASSERT_EQ(chown(catalogueFileName, ordinaryUser, ordinaryGroup), 0);
    }
    setCatalogue({{"A", "a.exe", ""}});
    ASSERT_TRUE(catalogueFile.save().saved());
    struct stat info {};
    ASSERT_EQ(stat(catalogueFileName, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
    if (root) {
        EXPECT_EQ(info.st_uid, ordinaryUser);
        EXPECT_EQ(info.st_gid, ordinaryGroup);
    }
}

} // namespace
