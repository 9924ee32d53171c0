// CatalogueFile::loadIfComplete reads launcher.cfg once and takes it only when it is complete: a file
// that stops in the middle of a line (a writer not done yet) leaves the catalogue, and all that
// is known of the last load, as they were.
#include "catalogue/cataloguefile.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "support/casename.h"
#include "support/catalogueentries.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

namespace {

const std::string shownBytes = "Old|o.exe|\r\nOlder|p.exe|\r\n";
// What loadConfig makes of shownBytes: nothing follows the second | of a line, so the path is
// empty. These two entries are also the 2 that the incomplete cases expect in entriesInFile.
const CatalogueEntries shownEntries = {{"Old", "o.exe", ""}, {"Older", "p.exe", ""}};

struct Rewrite {
    const char* what;
    std::function<void()> write;
    bool complete;
    CatalogueEntries entries; // those of the file, when it is complete
};

void PrintTo(const Rewrite& c, std::ostream* out)
{
    *out << c.what;
}

void writeConfig(const std::string& bytes)
{
    writeFileBytes(catalogueFileName, bytes);
}

class LoadIfComplete : public ScratchDirTest, public ::testing::WithParamInterface<Rewrite> {
protected:
    void SetUp() override
    {
        // The base class must enter the scratch directory before the catalogue is written, or the
        // file would land in the runner's own directory. The load then gives each case a known
        // state to keep or to replace.
        ScratchDirTest::SetUp();
        writeConfig(shownBytes);
        loadConfig();
    }
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }
};

TEST_P(LoadIfComplete, TakesTheFileOnlyWhenItIsComplete)
{
    const Rewrite& c = GetParam();
    const FileIdentity shownFile = catalogueFile.lastLoad().file;
    const std::uint64_t shownHash = catalogueFile.known().hash;
    c.write();
    struct stat info {};
    const bool exists = stat(catalogueFileName, &info) == 0;
    EXPECT_EQ(catalogueFile.loadIfComplete(), c.complete);
    if (c.complete) {
        EXPECT_EQ(catalogueEntries(), c.entries);
        EXPECT_EQ(catalogueFile.lastLoad().file.inode, info.st_ino);
        EXPECT_EQ(catalogueFile.lastLoad().entriesInFile, int(c.entries.size()));
        EXPECT_FALSE(catalogueFile.changedOnDisk());
    } else {
        EXPECT_EQ(catalogueEntries(), shownEntries);
        EXPECT_EQ(catalogueFile.lastLoad().file.inode, shownFile.inode);
        EXPECT_EQ(catalogueFile.lastLoad().file.size, shownFile.size);
        EXPECT_EQ(catalogueFile.lastLoad().entriesInFile, 2);
        EXPECT_EQ(catalogueFile.known().identity.inode, shownFile.inode);
        EXPECT_EQ(catalogueFile.known().hash, shownHash);
        // What a save checks against is still the file shown, which is no longer on disk; what
        // is not a regular file is not asked about, as a save refuses it anyway.
        EXPECT_EQ(catalogueFile.changedOnDisk(), exists && S_ISREG(info.st_mode));
    }
}

// Holds no |, so it yields no entry: the complete file that starts with it is expected to give C
// alone.
const std::string longLine(10000, 'x');

const Rewrite rewrites[] = {
    {"CR LF line ends", [] { writeConfig("C|c|\r\n"); }, true, {{"C", "c", ""}}},
    {"LF line ends", [] { writeConfig("C|c|\nD|d|e\n"); }, true, {{"C", "c", ""}, {"D", "d", "e"}}},
    {"data ended by Ctrl-Z after a line end",
     [] {
         // The literal is split because a hex escape takes in every hex digit after it, and D is
         // one. Ctrl-Z ends the data right after a finished line, so the D|d behind it neither
         // becomes an entry nor makes the file incomplete.
         writeConfig("C|c|\r\n\x1a"
                     "D|d");
     },
     true,
     {{"C", "c", ""}}},
    {"a long file ended by a line end",
     [] { writeConfig(longLine + "\r\nC|c|\r\n"); },
     true,
     {{"C", "c", ""}}},
    {"a line end alone", [] { writeConfig("\r\n"); }, true, {}},
    {"last line without a line end", [] { writeConfig("C|c|\r\nD|d|"); }, false, {}},
    {"a long file whose last line has no line end",
     [] { writeConfig("C|c|\r\n" + longLine); },
     false,
     {}},
    {"Ctrl-Z in the middle of the last line",
     [] { writeConfig("C|c|\r\nD|d\x1a|\r\n"); },
     false,
     {}},
    {"cut to nothing", [] { writeConfig(""); }, false, {}},
    {"only CR bytes", [] { writeConfig("\r\r"); }, false, {}},
    {"removed", [] { ASSERT_EQ(unlink(catalogueFileName), 0); }, false, {}},
    {"replaced by a directory",
     [] {
         // The name must be free before mkdir can use it. A failed ASSERT here leaves only the
         // lambda; the test body still goes on.
         ASSERT_EQ(unlink(catalogueFileName), 0);
         ASSERT_EQ(mkdir(catalogueFileName, 0755), 0);
     },
     false,
     {}},
};

// Descriptions must still differ once caseName has dropped blanks and punctuation: "CR LF line
// ends" becomes CRLFLineEnds and "LF line ends" becomes LFLineEnds.
INSTANTIATE_TEST_SUITE_P(Table, LoadIfComplete, ::testing::ValuesIn(rewrites),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

} // namespace
