// A save cut short by a signal leaves no temporary file, and the leftovers of a save that was
// killed outright are cleared by the next one.
#include "fileio/dostextwriter.h"
#include "fileio/staletemporaries.h"

#include "support/casename.h"
#include "support/childprocess.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

class PendingTemporaryTest : public ScratchDirTest, public ::testing::WithParamInterface<int> {};

// In a child: a save is under way when the signal arrives.
int signalDuringSave(int signalNumber)
{
    DosTextWriter writer;
    if (!writer.open("out.txt") || !writer.write(std::string(300000, 'n')))
        return 1;
    raise(signalNumber);
    return 2;
}

TEST_P(PendingTemporaryTest, ASignalRemovesTheTemporaryFile)
{
    writeFileBytes("out.txt", "old\r\n");
    int status = runInChild([] { return signalDuringSave(GetParam()); });
    EXPECT_EQ(status, 128 + GetParam()) << "the signal still ends the process";
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
    EXPECT_EQ(readFileBytes("out.txt"), "old\r\n");
}

// The handler the signal had before (the framework's, which restores the terminal) still runs.
TEST_P(PendingTemporaryTest, TheEarlierHandlerStillRuns)
{
    int status = runInChild([] {
        signal(GetParam(), [](int) { _exit(42); });
        return signalDuringSave(GetParam());
    });
    EXPECT_EQ(status, 42);
    EXPECT_TRUE(directoryEntries(".").empty());
}

// Between saves the signals belong to whoever had them before.
TEST_P(PendingTemporaryTest, HandlersAreGivenBackAfterTheSave)
{
    int status = runInChild([] {
        signal(GetParam(), [](int) { _exit(43); });
        DosTextWriter writer;
        if (!writer.open("out.txt") || !writer.write("x\n") || !writer.commit())
            return 1;
        raise(GetParam());
        return 2;
    });
    EXPECT_EQ(status, 43);
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

INSTANTIATE_TEST_SUITE_P(Signals, PendingTemporaryTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& testInfo) { return caseName(strsignal(testInfo.param)); });

TEST(PendingTemporaryIgnored, AnIgnoredSignalStaysIgnored)
{
    ScratchDir scratch;
    scratch.enter();
    int status = runInChild([] {
        signal(SIGHUP, SIG_IGN);
        DosTextWriter writer;
        bool opened = writer.open("out.txt") && writer.write("x\n");
        raise(SIGHUP);
        return opened && writer.commit() && readFileBytes("out.txt") == "x\r\n" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    scratch.leave();
}

void ageFile(const char* name, int seconds)
{
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

class StaleTemporariesTest : public ScratchDirTest {};

// Only old regular files of the writer's own pattern for this target go; a save running
// elsewhere (a young file), other targets' files and anything else of a similar name stay.
TEST_F(StaleTemporariesTest, TheNextSaveRemovesOldLeftovers)
{
    writeFileBytes(".out.txt.Ab12Cd", "left by a killed save");
    ageFile(".out.txt.Ab12Cd", 3600);
    writeFileBytes(".out.txt.yOuNg1", "a save still running");
    for (const char* kept :
         {".out.txt.short", ".other.txt.Ab12Cd", ".out.txt.Ab-2Cd", "out.txt.Ab12Cd"}) {
        writeFileBytes(kept, "not ours");
        ageFile(kept, 3600);
    }
    ASSERT_EQ(mkdir(".out.txt.Dir123", 0755), 0);
    ageFile(".out.txt.Dir123", 3600);

    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt") && writer.write("new\n") && writer.commit());
    EXPECT_EQ(directoryEntries("."),
              (Names{".other.txt.Ab12Cd", ".out.txt.Ab-2Cd", ".out.txt.Dir123", ".out.txt.short",
                     ".out.txt.yOuNg1", "out.txt", "out.txt.Ab12Cd"}));
}

TEST_F(StaleTemporariesTest, AnotherUsersLeftoverStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    writeFileBytes(".out.txt.Ab12Cd", "someone else's");
    ASSERT_EQ(chown(".out.txt.Ab12Cd", 65534, 65534), 0);
    ageFile(".out.txt.Ab12Cd", 3600);
    removeStaleTemporaries(".", "out.txt");
    EXPECT_EQ(directoryEntries("."), Names{".out.txt.Ab12Cd"});
}

// A save killed outright leaves its temporary file; the next save removes it at once, since the
// process named in it is gone.
TEST_F(StaleTemporariesTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    const std::string big(400000, 'b');
    std::mt19937 random(20240);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int killedWhileWriting = 0;
    for (int round = 0; round < 100; ++round) {
        int status = runInChildKilledAfter(
            [&] {
                for (;;) {
                    DosTextWriter writer;
                    if (!writer.open("out.txt") || !writer.write(big) || !writer.commit())
                        return 1;
                }
            },
            std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(status, 128 + SIGKILL);
        killedWhileWriting += directoryEntries(".").size() > 1;
        DosTextWriter writer;
        ASSERT_TRUE(writer.open("out.txt") && writer.write("small\n") && writer.commit());
        ASSERT_EQ(directoryEntries("."), Names{"out.txt"}) << "after round " << round;
    }
    EXPECT_GT(killedWhileWriting, 0) << "no kill landed in a save: the test proved nothing";
}

// Whether a leftover that names a process goes, by whether that process lives and holds it.
TEST_F(StaleTemporariesTest, ALeftoverGoesOnlyWhenItsProcessIsGone)
{
    // A child that ends at once: its number names no process once it has been waited for.
    std::fflush(nullptr);
    pid_t deadPid = fork();
    if (deadPid == 0)
        _exit(0);
    ASSERT_GT(deadPid, 0);
    ASSERT_EQ(waitpid(deadPid, nullptr, 0), deadPid);
    const std::string ofDead = ".out.txt." + std::to_string(deadPid) + ".Ab12Cd";
    const std::string ofLiving = ".out.txt." + std::to_string(getpid()) + ".Ab12Cd";
    writeFileBytes(ofDead, "left by a killed save");
    writeFileBytes(ofLiving, "a save of a running process, not yet locked");
    removeStaleTemporaries(".", "out.txt");
    EXPECT_EQ(directoryEntries("."), Names{ofLiving});
}

// A save under way holds its temporary file: another save of the same target leaves it alone,
// however old it looks, and the first save still commits.
TEST_F(StaleTemporariesTest, ASaveUnderWayKeepsItsTemporaryFile)
{
    DosTextWriter first;
    ASSERT_TRUE(first.open("out.txt") && first.write(std::string(200000, 'f')));
    Names during = directoryEntries(".");
    ASSERT_EQ(during.size(), 1u);
    ageFile(during[0].c_str(), 3600);

    DosTextWriter second;
    ASSERT_TRUE(second.open("out.txt") && second.write("second\n") && second.commit());
    EXPECT_EQ(directoryEntries("."), (Names{during[0], "out.txt"}));
    EXPECT_TRUE(first.commit());
    EXPECT_EQ(readFileBytes("out.txt").size(), 200000u);
}

} // namespace
