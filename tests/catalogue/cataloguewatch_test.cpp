#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/cataloguewatch.h"
#include "support/casename.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

// So that a failed expectation names the change.
static void PrintTo(CatalogueWatch::Change change, std::ostream* out)
{
    const char* const names[] = {"None", "Finished", "Debounced"};
    *out << names[static_cast<int>(change)];
}

namespace {

const int debounceMs = 50;
const char* const completeText = "A|a|\r\nB|b|\r\n";

bool readableWithin(int fd, int ms)
{
    pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, ms) > 0 && (watched.revents & POLLIN);
}

void replaceByRename(const std::string& name, const std::string& text)
{
    writeFileBytes(".incoming", text);
    ASSERT_EQ(std::rename(".incoming", name.c_str()), 0);
}

using Change = CatalogueWatch::Change;

struct WatchCase {
    const char* label;
    std::function<void()> change;
    Change atOnce; // what the watch tells as soon as the change is noticed
};

std::ostream& operator<<(std::ostream& out, const WatchCase& c)
{
    return out << c.label;
}

class CatalogueWatchTest : public ScratchDirTest, public ::testing::WithParamInterface<WatchCase> {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        writeFileBytes("launcher.cfg", completeText);
    }
};

// The descriptor sleeps until something happens; then takeChange tells the change once. A file
// whose writer is done is Finished at once, whatever it holds: whether it is complete is told
// by reading it (CatalogueFile::loadIfComplete).
TEST_P(CatalogueWatchTest, TellsAChangeOnce)
{
    const WatchCase& c = GetParam();
    CatalogueWatch watch("launcher.cfg", debounceMs);
    ASSERT_GE(watch.descriptor(), 0);
    EXPECT_FALSE(readableWithin(watch.descriptor(), 0)) << "news before any change";
    c.change();
    readableWithin(watch.descriptor(), 1000);
    EXPECT_EQ(watch.takeChange(), c.atOnce);
    EXPECT_FALSE(readableWithin(watch.descriptor(), 4 * debounceMs)) << "news after it was taken";
    EXPECT_EQ(watch.takeChange(), Change::None) << "one change is told only once";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueWatchTest,
    ::testing::Values(
        WatchCase{"replaced by a rename", [] { replaceByRename("launcher.cfg", "C|c|\r\n"); },
                  Change::Finished},
        WatchCase{"rewritten in place", [] { writeFileBytes("launcher.cfg", "C|c|\n"); },
                  Change::Finished},
        WatchCase{"last line without a line end",
                  [] { writeFileBytes("launcher.cfg", "C|c|\r\nD|d|"); }, Change::Finished},
        WatchCase{"cut to nothing", [] { writeFileBytes("launcher.cfg", ""); }, Change::Finished},
        WatchCase{"removed", [] { ASSERT_EQ(unlink("launcher.cfg"), 0); }, Change::Finished},
        WatchCase{"another file of the directory written",
                  [] { writeFileBytes("CHANGE.log", "news\n"); }, Change::None},
        WatchCase{"nothing happens", [] {}, Change::None}),
    [](const ::testing::TestParamInfo<WatchCase>& testInfo) {
        return caseName(testInfo.param.label);
    });
// clang-format on

// A file that was read incomplete after its writer closed it is told again, as Debounced, once
// nothing has touched it for the debounce (its writer may come back to finish it).
TEST_F(CatalogueWatchTest, AFileReadIncompleteIsToldAgainAfterTheDebounce)
{
    CatalogueWatch watch("launcher.cfg", debounceMs);
    writeFileBytes("launcher.cfg", "C|c|\r\nD|d|");
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    ASSERT_EQ(watch.takeChange(), Change::Finished);
    watch.readIncomplete();
    EXPECT_TRUE(readableWithin(watch.descriptor(), 20 * debounceMs)) << "no end of the debounce";
    EXPECT_EQ(watch.takeChange(), Change::Debounced);
    EXPECT_FALSE(readableWithin(watch.descriptor(), 4 * debounceMs)) << "news after it was taken";
    EXPECT_EQ(watch.takeChange(), Change::None);
}

// Without readIncomplete a Finished change is all there is: the file was taken.
TEST_F(CatalogueWatchTest, AFinishedChangeThatWasTakenIsNotDebouncedLater)
{
    CatalogueWatch watch("launcher.cfg", debounceMs);
    writeFileBytes("launcher.cfg", "C|c|\r\n");
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    ASSERT_EQ(watch.takeChange(), Change::Finished);
    EXPECT_FALSE(readableWithin(watch.descriptor(), 4 * debounceMs));
    EXPECT_EQ(watch.takeChange(), Change::None);
}

// A file written a piece at a time while it stays open: each write restarts the debounce, so
// the file is read once the writer has paused for a whole debounce, not in between.
TEST_F(CatalogueWatchTest, AFileStillBeingWrittenWaitsForTheWriterToPause)
{
    CatalogueWatch watch("launcher.cfg", debounceMs);
    std::FILE* file = std::fopen("launcher.cfg", "w");
    ASSERT_NE(file, nullptr);
    for (int piece = 0; piece < 5; piece++) {
        std::fputs("Piece|p", file);
        std::fflush(file);
        usleep(debounceMs * 1000 / 2);
        EXPECT_EQ(watch.takeChange(), Change::None) << "read while being written, piece " << piece;
    }
    ASSERT_TRUE(readableWithin(watch.descriptor(), 20 * debounceMs));
    EXPECT_EQ(watch.takeChange(), Change::Debounced);
    std::fclose(file);
}

// The identity of launcher.cfg as a load that took place well after the file's last change
// would have taken it.
FileIdentity loadedLongAfterItsChange()
{
    struct stat info {};
    EXPECT_EQ(stat("launcher.cfg", &info), 0);
    FileIdentity identity = identityOf(info);
    identity.takenAt.tv_sec = info.st_ctim.tv_sec + 3;
    return identity;
}

// News of a change that the last load has already read brings nothing to read again; a change
// after it does.
TEST_F(CatalogueWatchTest, AChangeTheLastLoadReadIsNotReadAgain)
{
    CatalogueWatch watch("launcher.cfg", debounceMs);
    writeFileBytes("launcher.cfg", "C|c|\r\n");
    FileIdentity loaded = loadedLongAfterItsChange();
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    // The news may come in more than one piece, and a debounce may follow.
    for (int piece = 0; piece < 5 && readableWithin(watch.descriptor(), 4 * debounceMs); ++piece)
        EXPECT_EQ(watch.takeChange(loaded), Change::None) << "piece " << piece;

    writeFileBytes("launcher.cfg", "D|d|\r\n");
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    EXPECT_EQ(watch.takeChange(loaded), Change::Finished);
}

// A file changed within the moment the load took its identity may keep every time stamp, so its
// news always counts.
TEST_F(CatalogueWatchTest, AFileChangedJustBeforeTheLoadCountsAsChanged)
{
    CatalogueWatch watch("launcher.cfg", debounceMs);
    writeFileBytes("launcher.cfg", "C|c|\r\n");
    struct stat info {};
    ASSERT_EQ(stat("launcher.cfg", &info), 0);
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    EXPECT_EQ(watch.takeChange(identityOf(info)), Change::Finished);
}

// A catalogue that is a link to a file elsewhere (a shared mount) is followed there.
TEST_F(CatalogueWatchTest, FollowsALinkToAnotherDirectory)
{
    ASSERT_EQ(mkdir("shared", 0755), 0);
    writeFileBytes("shared/catalogue", completeText);
    ASSERT_EQ(unlink("launcher.cfg"), 0);
    ASSERT_EQ(symlink("shared/catalogue", "launcher.cfg"), 0);
    CatalogueWatch watch("launcher.cfg", debounceMs);
    for (int round = 0; round < 3; round++) {
        replaceByRename("shared/catalogue", "C|c|\r\n");
        ASSERT_TRUE(readableWithin(watch.descriptor(), 1000)) << "round " << round;
        EXPECT_EQ(watch.takeChange(), Change::Finished) << "round " << round;
        writeFileBytes("shared/catalogue", "D|d|\r\n");
        ASSERT_TRUE(readableWithin(watch.descriptor(), 1000)) << "round " << round;
        EXPECT_EQ(watch.takeChange(), Change::Finished) << "round " << round;
    }
}

// Without a directory to watch there is nothing to wait for, and nothing ever changes.
TEST_F(CatalogueWatchTest, InADirectoryThatDoesNotExistNothingEverChanges)
{
    CatalogueWatch watch("missing/launcher.cfg", debounceMs);
    EXPECT_EQ(watch.descriptor(), -1);
    EXPECT_EQ(watch.takeChange(), Change::None);
}

} // namespace
