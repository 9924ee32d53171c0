// The delay after wrong staff passwords: its schedule, the state file it is kept in (missing,
// damaged, planted or unwritable), a new process that goes on from the file, and clocks that a
// reboot restarts or an administrator sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "fileio/pathparts.h"
#include "staff/staffharness.h"
#include "staff/stafffailuredelay.h"
#include "staff/stafffailurefile.h"
#include "support/childprocess.h"
#include "support/fakestaffclock.h"
#include "support/privilege.h"
#include "support/statehome.h"

namespace {

const long long second = 1000, minute = 60 * second, hour = 60 * minute;

class StaffFailureDelayTest : public StaffDirTest {
protected:
    void SetUp() override
    {
        StaffDirTest::SetUp();
        stateHome.enter();
    }
    void TearDown() override
    {
        stateHome.leave();
        StaffDirTest::TearDown();
    }

    static void failTimes(int n)
    {
        StaffFailureDelay delay;
        for (int i = 0; i < n; i++)
            delay.recordFailure();
    }
    // The state file's directory, made for whoever the test runs as.
    std::string stateDirectory() const { return stateHome.path() + "/zentravox"; }

    StateHome stateHome;
    FakeStaffClock clock;
};

struct ScheduleCase {
    int failures;
    long long delayMs;
};

void PrintTo(const ScheduleCase& c, std::ostream* os)
{
    *os << c.failures << " wrong passwords";
}

// clang-format off
const ScheduleCase scheduleCases[] = {
    {0, 0}, {1, 1 * second}, {2, 2 * second}, {3, 4 * second}, {4, 8 * second}, {5, 16 * second},
    {6, 32 * second}, {7, minute}, {8, minute}, {40, minute}, {1000000, minute},
};
// clang-format on

class StaffFailureScheduleTest : public StaffFailureDelayTest,
                                 public ::testing::WithParamInterface<ScheduleCase> {};

// The delay right after the failures, and after part of it has passed.
TEST_P(StaffFailureScheduleTest, DoublesUpToAMinute)
{
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(staffFailureDelayMs(c.failures), c.delayMs);
    if (c.failures > 100)
        return; // recorded one by one below, it would take a while
    failTimes(c.failures);
    StaffFailureDelay delay;
    EXPECT_EQ(delay.failures(), c.failures);
    EXPECT_EQ(delay.remainingMs(), c.delayMs);
    FakeStaffClock::advance(c.delayMs / 2);
    EXPECT_EQ(StaffFailureDelay().remainingMs(), c.delayMs - c.delayMs / 2);
}

INSTANTIATE_TEST_SUITE_P(StaffFailureDelay, StaffFailureScheduleTest,
                         ::testing::ValuesIn(scheduleCases));

// What the state file holds when the launcher starts; only a record of ours counts, anything
// else is no record (and is replaced at the next failure).
struct FileCase {
    const char* description;
    std::function<void(const std::string& path, const std::string& record)> prepare;
    int failures; // that a launcher starting now finds
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.description;
}

void writeAt(const std::string& path, const std::string& bytes)
{
    ASSERT_EQ(mkdir(directoryOf(path).c_str(), 0700), 0);
    writeFileBytes(path, bytes);
}

// clang-format off
const FileCase fileCases[] = {
    {"no file", [](const std::string&, const std::string&) {}, 0},
    {"the record as written", [](const std::string& p, const std::string& r) { writeAt(p, r); }, 3},
    {"the record with LF alone", [](const std::string& p, const std::string& r) { writeAt(p, r.substr(0, r.size() - 2) + "\n"); }, 3},
    {"an empty file", [](const std::string& p, const std::string&) { writeAt(p, ""); }, 0},
    {"a record cut short", [](const std::string& p, const std::string& r) { writeAt(p, r.substr(0, r.size() / 2)); }, 0},
    {"another tag", [](const std::string& p, const std::string& r) { writeAt(p, "x" + r); }, 0},
    {"a negative count", [](const std::string& p, const std::string&) { writeAt(p, "zentravox-staff-failures-1 -3 - 1 1\r\n"); }, 0},
    {"a word too many", [](const std::string& p, const std::string& r) { writeAt(p, r + "7\r\n"); }, 0},
    {"a record behind 300 blanks", [](const std::string& p, const std::string& r) { writeAt(p, std::string(300, ' ') + r); }, 0},
    {"a directory in its place", [](const std::string& p, const std::string&) {
         ASSERT_EQ(mkdir(directoryOf(p).c_str(), 0700), 0);
         ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
     }, 0},
    {"a symbolic link to a record", [](const std::string& p, const std::string& r) {
         writeFileBytes("elsewhere", r);
         ASSERT_EQ(mkdir(directoryOf(p).c_str(), 0700), 0);
         ASSERT_EQ(symlink(std::filesystem::absolute("elsewhere").c_str(), p.c_str()), 0);
     }, 0},
};
// clang-format on

class StaffFailureFileTest : public StaffFailureDelayTest,
                             public ::testing::WithParamInterface<FileCase> {};

TEST_P(StaffFailureFileTest, OnlyARecordOfOursCounts)
{
    const std::string path = staffFailureFilePath();
    ASSERT_EQ(path, stateDirectory() + "/staff-failures");
    // A record of three failures, as a launcher writes it, taken out of the way for the case.
    runInChild([] {
        failTimes(3);
        return 0;
    });
    const std::string record = readFileBytes(path);
    ASSERT_NE(record, "");
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(rmdir(stateDirectory().c_str()), 0);

    GetParam().prepare(path, record);
    StaffFailureDelay delay;
    EXPECT_EQ(delay.failures(), GetParam().failures);
    EXPECT_EQ(delay.remainingMs(), staffFailureDelayMs(GetParam().failures));
    // The next failure writes a record of its own in its place (but for the directory).
    delay.recordFailure();
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        StaffFailureRecord written;
        EXPECT_TRUE(readStaffFailureFile(path, written));
        EXPECT_EQ(written.failures, GetParam().failures + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StaffFailureDelay, StaffFailureFileTest, ::testing::ValuesIn(fileCases));

// A launcher that ends (Alt-X, or killed) leaves its count in the file; the next one, a new
// process that knows nothing else, goes on from there.
TEST_F(StaffFailureDelayTest, ANewProcessGoesOnFromTheFile)
{
    ASSERT_EQ(runInChild([] {
                  failTimes(4);
                  return 0;
              }),
              0);
    StaffFailureDelay delay;
    EXPECT_EQ(delay.failures(), 4);
    EXPECT_EQ(delay.remainingMs(), 8 * second);
    struct stat info {};
    ASSERT_EQ(stat(staffFailureFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(stateDirectory().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // The right password, in yet another process, clears it for the next.
    ASSERT_EQ(runInChild([] {
                  StaffFailureDelay().recordSuccess();
                  return 0;
              }),
              0);
    EXPECT_EQ(StaffFailureDelay().failures(), 0);
    EXPECT_FALSE(fileExists(staffFailureFilePath()));
}

// Where the file cannot be written, the process still keeps the delay, and it still ends.
TEST_F(StaffFailureDelayTest, AStateFileThatCannotBeWrittenLeavesTheDelayInMemory)
{
    ASSERT_EQ(chmod(stateHome.path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(stateDirectory().c_str(), 0555), 0);
    expectAsOrdinaryUser([&] {
        failTimes(2);
        EXPECT_FALSE(fileExists(staffFailureFilePath()));
        StaffFailureDelay delay;
        EXPECT_EQ(delay.failures(), 2);
        EXPECT_EQ(delay.remainingMs(), 2 * second);
        FakeStaffClock::advance(2 * second);
        EXPECT_EQ(StaffFailureDelay().remainingMs(), 0);
        StaffFailureDelay().recordSuccess();
        EXPECT_EQ(StaffFailureDelay().failures(), 0);
    });
}

// The clocks between a failure and a later look at the file.
struct ClockCase {
    const char* description;
    std::function<void()> meanwhile;
    long long remainingMs; // of the delay after seven wrong passwords
    int failures;          // still counted
};

void PrintTo(const ClockCase& c, std::ostream* os)
{
    *os << c.description;
}

// clang-format off
const ClockCase clockCases[] = {
    {"nothing", [] {}, minute, 7},
    {"ten seconds", [] { FakeStaffClock::advance(10 * second); }, 50 * second, 7},
    {"the wall clock set back a day", [] { FakeStaffClock::setWallClock(-24 * hour); }, minute, 7},
    {"the wall clock set forth a day", [] { FakeStaffClock::setWallClock(24 * hour); }, minute, 7},
    {"ten seconds and the wall clock set back", [] {
         FakeStaffClock::advance(10 * second);
         FakeStaffClock::setWallClock(-hour);
     }, 50 * second, 7},
    {"a reboot twenty seconds later", [] { FakeStaffClock::reboot(20 * second); }, 40 * second, 7},
    {"a reboot into a clock an hour behind", [] { FakeStaffClock::reboot(-hour); }, minute, 7},
    {"a reboot an hour later", [] { FakeStaffClock::reboot(hour); }, 0, 0},
    {"a quarter of an hour but a moment", [] { FakeStaffClock::advance(staffFailuresForgottenAfterMs - 1); }, 0, 7},
    {"a quarter of an hour", [] { FakeStaffClock::advance(staffFailuresForgottenAfterMs); }, 0, 0},
};
// clang-format on

class StaffFailureClockTest : public StaffFailureDelayTest,
                              public ::testing::WithParamInterface<ClockCase> {};

// The time since boot measures within one boot, the wall clock across a reboot, and no clock
// makes a delay longer than it is.
TEST_P(StaffFailureClockTest, NoClockStretchesTheDelay)
{
    ASSERT_EQ(runInChild([] {
                  failTimes(7);
                  return 0;
              }),
              0);
    GetParam().meanwhile();
    StaffFailureDelay delay;
    EXPECT_EQ(delay.remainingMs(), GetParam().remainingMs);
    EXPECT_EQ(delay.failures(), GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(StaffFailureDelay, StaffFailureClockTest, ::testing::ValuesIn(clockCases));

// The machine's own clock: the same boot as the one before, and never backwards.
TEST(StaffClock, TellsTheSameBootAndGoesForward)
{
    StaffClockReading first = readStaffClock(), later = readStaffClock();
    EXPECT_EQ(first.bootId.size(), 36u);
    EXPECT_EQ(first.bootId, later.bootId);
    EXPECT_GE(later.sinceBootMs, first.sinceBootMs);
    EXPECT_GT(first.sinceBootMs, 0);
    EXPECT_GT(first.wallMs, 1600000000LL * 1000);
}

} // namespace
