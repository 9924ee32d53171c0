// CatalogueFollower::reloadIfChanged decides alone when a change of launcher.cfg on disk reaches
// the catalogue: a complete file as soon as its writer is done with it, any other once the
// debounce has passed, and nothing while nothing changed.
#include "catalogue/cataloguefollower.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "support/casename.h"
#include "support/catalogueentries.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

namespace {

const int debounceMs = 50;
// How long a test waits for news that must come: only a stalled machine takes this long.
const int newsDueMs = 10000;

const CatalogueEntries shownEntries = {{"Old", "o.exe", ""}, {"Older", "p.exe", "C:\\OLD"}};

bool readableWithin(int fd, int ms)
{
    pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, ms) > 0 && (watched.revents & POLLIN);
}

struct DiskChange {
    const char* what;
    std::function<void()> change;
    bool takenAtOnce;        // reloadIfChanged is true at the first news
    bool takenAfterDebounce; // else, true once the debounce has passed
    CatalogueEntries onDisk; // the catalogue once the change was taken
};

void PrintTo(const DiskChange& c, std::ostream* out)
{
    *out << c.what;
}

class CatalogueFollowerTest : public ScratchDirTest,
                              public ::testing::WithParamInterface<DiskChange> {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        writeCatalogueFile(shownEntries);
        loadConfig();
    }
    void TearDown() override
    {
        cleanupPrograms();
        ScratchDirTest::TearDown();
    }
};

TEST_P(CatalogueFollowerTest, ReloadsWhenTheChangeIsDue)
{
    const DiskChange& c = GetParam();
    CatalogueFollower follower(catalogueFileName, debounceMs);
    ASSERT_GE(follower.descriptor(), 0);
    EXPECT_FALSE(follower.reloadIfChanged()) << "a reload before any change";
    c.change();
    bool told = readableWithin(follower.descriptor(),
                               c.takenAtOnce || c.takenAfterDebounce ? newsDueMs : 4 * debounceMs);
    EXPECT_EQ(told && follower.reloadIfChanged(), c.takenAtOnce);
    if (!c.takenAtOnce) {
        EXPECT_EQ(catalogueEntries(), shownEntries) << "the shown catalogue changed";
        told = readableWithin(follower.descriptor(),
                              c.takenAfterDebounce ? newsDueMs : 4 * debounceMs);
        EXPECT_EQ(told && follower.reloadIfChanged(), c.takenAfterDebounce);
    }
    EXPECT_EQ(catalogueEntries(), c.onDisk);
    EXPECT_FALSE(readableWithin(follower.descriptor(), 4 * debounceMs)) << "news after it all";
    EXPECT_FALSE(follower.reloadIfChanged()) << "one change is taken only once";
}

void replaceByRename(const std::string& text)
{
    writeFileBytes(".incoming", text);
    ASSERT_EQ(std::rename(".incoming", catalogueFileName), 0);
}

void writeConfig(const std::string& text)
{
    writeFileBytes(catalogueFileName, text);
}

const DiskChange changes[] = {
    {"replaced by a rename", [] { replaceByRename("C|c|\r\n"); }, true, true, {{"C", "c", ""}}},
    {"rewritten in place",
     [] { writeConfig("C|c|d\nE|e|\n"); },
     true,
     true,
     {{"C", "c", "d"}, {"E", "e", ""}}},
    {"last line without a line end",
     [] { writeConfig("C|c|\r\nD|d|"); },
     false,
     true,
     {{"C", "c", ""}, {"D", "d", ""}}},
    {"cut to nothing", [] { writeConfig(""); }, false, true, {}},
    {"removed", [] { ASSERT_EQ(unlink(catalogueFileName), 0); }, false, true, {}},
    {"another file of the directory written", [] { writeFileBytes("CHANGE.log", "news\n"); }, false,
     false, shownEntries},
    {"nothing happens", [] {}, false, false, shownEntries},
};

INSTANTIATE_TEST_SUITE_P(Changes, CatalogueFollowerTest, ::testing::ValuesIn(changes),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

// A file still open for writing is not read between its pieces, only once its writer paused for
// a whole debounce.
TEST_F(CatalogueFollowerTest, AFileStillBeingWrittenIsReadWhenItsWriterPauses)
{
    CatalogueFollower follower(catalogueFileName, debounceMs);
    std::FILE* file = std::fopen(catalogueFileName, "w");
    ASSERT_NE(file, nullptr);
    std::fputs("New|n.exe|", file);
    std::fflush(file);
    ASSERT_TRUE(readableWithin(follower.descriptor(), newsDueMs));
    EXPECT_FALSE(follower.reloadIfChanged()) << "read while being written";
    EXPECT_EQ(catalogueEntries(), shownEntries);
    ASSERT_TRUE(readableWithin(follower.descriptor(), newsDueMs));
    EXPECT_TRUE(follower.reloadIfChanged());
    EXPECT_EQ(catalogueEntries(), (CatalogueEntries{{"New", "n.exe", ""}}));
    std::fclose(file);
}

} // namespace
