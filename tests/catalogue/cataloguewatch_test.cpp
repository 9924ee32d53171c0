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

namespace {

const int quietMs = 50;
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

struct WatchCase {
    const char* label;
    std::function<void()> change;
    bool readyAtOnce;       // the change can be read as soon as it is noticed
    bool readyWhenQuiet;    // it can be read after the quiet moment
};

std::ostream& operator<<(std::ostream& out, const WatchCase& c)
{
    return out << c.label;
}

class CatalogueWatchTest : public ScratchDirTest,
                           public ::testing::WithParamInterface<WatchCase> {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        writeFileBytes("launcher.cfg", completeText);
    }
};

// The descriptor sleeps until something happens; then changeReady says whether to read the file
// now, or (for a file that stops in the middle of a line, or is gone) once it has been quiet.
TEST_P(CatalogueWatchTest, TellsWhenAChangeIsReadyToBeRead)
{
    const WatchCase& c = GetParam();
    CatalogueWatch watch("launcher.cfg", quietMs);
    ASSERT_GE(watch.descriptor(), 0);
    EXPECT_FALSE(readableWithin(watch.descriptor(), 0)) << "news before any change";
    c.change();
    readableWithin(watch.descriptor(), 1000);
    EXPECT_EQ(watch.changeReady(), c.readyAtOnce);
    if (c.readyWhenQuiet)
        EXPECT_TRUE(readableWithin(watch.descriptor(), 20 * quietMs)) << "no end of the quiet moment";
    else
        EXPECT_FALSE(readableWithin(watch.descriptor(), 4 * quietMs)) << "news after it was taken";
    EXPECT_EQ(watch.changeReady(), c.readyWhenQuiet);
    EXPECT_FALSE(watch.changeReady()) << "one change is ready only once";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueWatchTest,
    ::testing::Values(
        WatchCase {"replaced by a rename", [] { replaceByRename("launcher.cfg", "C|c|\r\n"); },
                   true, false},
        WatchCase {"rewritten in place", [] { writeFileBytes("launcher.cfg", "C|c|\n"); }, true,
                   false},
        WatchCase {"data ended by Ctrl-Z after a line end",
                   [] { writeFileBytes("launcher.cfg", "C|c|\r\n\x1a" "D|d"); }, true, false},
        WatchCase {"last line without a line end",
                   [] { writeFileBytes("launcher.cfg", "C|c|\r\nD|d|"); }, false, true},
        WatchCase {"a long file ended by a line end",
                   [] { writeFileBytes("launcher.cfg", std::string(10000, 'x') + "\r\nC|c|\r\n"); }, true,
                   false},
        WatchCase {"a long file whose last line has no line end",
                   [] { writeFileBytes("launcher.cfg", "C|c|\r\n" + std::string(10000, 'x')); }, false,
                   true},
        WatchCase {"cut to nothing", [] { writeFileBytes("launcher.cfg", ""); }, false, true},
        WatchCase {"removed", [] { ASSERT_EQ(unlink("launcher.cfg"), 0); }, false, true},
        WatchCase {"another file of the directory written",
                   [] { writeFileBytes("CHANGE.log", "news\n"); }, false, false},
        WatchCase {"nothing happens", [] {}, false, false}),
    [](const ::testing::TestParamInfo<WatchCase>& testInfo) {
        return caseName(testInfo.param.label);
    });

// A file written a piece at a time while it stays open: each write starts the quiet moment
// again, so the file is read once the writer has been quiet, not in between.
TEST_F(CatalogueWatchTest, AFileStillBeingWrittenWaitsForTheWriterToPause)
{
    CatalogueWatch watch("launcher.cfg", quietMs);
    std::FILE* file = std::fopen("launcher.cfg", "w");
    ASSERT_NE(file, nullptr);
    for (int piece = 0; piece < 5; piece++) {
        std::fputs("Piece|p", file);
        std::fflush(file);
        usleep(quietMs * 1000 / 2);
        EXPECT_FALSE(watch.changeReady()) << "read while being written, piece " << piece;
    }
    ASSERT_TRUE(readableWithin(watch.descriptor(), 20 * quietMs));
    EXPECT_TRUE(watch.changeReady());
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
    CatalogueWatch watch("launcher.cfg", quietMs);
    writeFileBytes("launcher.cfg", "C|c|\r\n");
    FileIdentity loaded = loadedLongAfterItsChange();
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    // The news may come in more than one piece, and a quiet moment may follow.
    for (int piece = 0; piece < 5 && readableWithin(watch.descriptor(), 4 * quietMs); ++piece)
        EXPECT_FALSE(watch.changeReady(loaded)) << "piece " << piece;

    writeFileBytes("launcher.cfg", "D|d|\r\n");
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    EXPECT_TRUE(watch.changeReady(loaded));
}

// A file changed within the moment the load took its identity may keep every time stamp, so its
// news always counts.
TEST_F(CatalogueWatchTest, AFileChangedJustBeforeTheLoadCountsAsChanged)
{
    CatalogueWatch watch("launcher.cfg", quietMs);
    writeFileBytes("launcher.cfg", "C|c|\r\n");
    struct stat info {};
    ASSERT_EQ(stat("launcher.cfg", &info), 0);
    ASSERT_TRUE(readableWithin(watch.descriptor(), 1000));
    EXPECT_TRUE(watch.changeReady(identityOf(info)));
}

// A catalogue that is a link to a file elsewhere (a shared mount) is followed there.
TEST_F(CatalogueWatchTest, FollowsALinkToAnotherDirectory)
{
    ASSERT_EQ(mkdir("shared", 0755), 0);
    writeFileBytes("shared/catalogue", completeText);
    ASSERT_EQ(unlink("launcher.cfg"), 0);
    ASSERT_EQ(symlink("shared/catalogue", "launcher.cfg"), 0);
    CatalogueWatch watch("launcher.cfg", quietMs);
    for (int round = 0; round < 3; round++) {
        replaceByRename("shared/catalogue", "C|c|\r\n");
        ASSERT_TRUE(readableWithin(watch.descriptor(), 1000)) << "round " << round;
        EXPECT_TRUE(watch.changeReady()) << "round " << round;
        writeFileBytes("shared/catalogue", "D|d|\r\n");
        ASSERT_TRUE(readableWithin(watch.descriptor(), 1000)) << "round " << round;
        EXPECT_TRUE(watch.changeReady()) << "round " << round;
    }
}

// Without a directory to watch there is nothing to wait for, and nothing is ever ready.
TEST_F(CatalogueWatchTest, InADirectoryThatDoesNotExistNothingIsEverReady)
{
    CatalogueWatch watch("missing/launcher.cfg", quietMs);
    EXPECT_EQ(watch.descriptor(), -1);
    EXPECT_FALSE(watch.changeReady());
}

} // namespace
