// launcher.pwd: reading it into one of four states, and writing it atomically for its owner only.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "staff/staffhashfile.h"
#include "staff/staffharness.h"
#include "support/hangingfiles.h"
#include "support/privilege.h"

namespace {

// The case "a plain password" writes this same text unhashed, so it shows that even the right
// password is no valid content.
const char* const hashedPassword = "open sesame";

// prepare is a plain function pointer, so the lambdas in the table cannot capture anything and get
// the hash as their argument.
struct ReadCase {
    const char* description;
    // Puts launcher.pwd in place, given a valid hash string.
    void (*prepare)(const std::string& hash);
    StaffHashFile::Status expected;
};

// Lets GoogleTest name the failing case by its description.
std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.description;
}

// Leaves the scratch directory empty, which is the only case that counts as Absent; a dangling
// link is Unreadable instead.
void nothing(const std::string&) {}

// clang-format off
const ReadCase readCases[] = {
    {"no file", nothing, StaffHashFile::Absent},
    {"the hash and CR LF", [](const std::string& h) { writeFileBytes("launcher.pwd", h + "\r\n"); }, StaffHashFile::Ready},
    {"the hash and LF", [](const std::string& h) { writeFileBytes("launcher.pwd", h + "\n"); }, StaffHashFile::Ready},
    {"the hash without a line end", [](const std::string& h) { writeFileBytes("launcher.pwd", h); }, StaffHashFile::Ready},
    {"an empty file", [](const std::string&) { writeFileBytes("launcher.pwd", ""); }, StaffHashFile::Corrupt},
    {"an empty line", [](const std::string&) { writeFileBytes("launcher.pwd", "\r\n"); }, StaffHashFile::Corrupt},
    {"a plain password", [](const std::string&) { writeFileBytes("launcher.pwd", "open sesame\r\n"); }, StaffHashFile::Corrupt},
    {"the hash twice", [](const std::string& h) { writeFileBytes("launcher.pwd", h + "\r\n" + h + "\r\n"); }, StaffHashFile::Corrupt},
    {"a blank before the hash", [](const std::string& h) { writeFileBytes("launcher.pwd", " " + h + "\r\n"); }, StaffHashFile::Corrupt},
    {"the hash cut short", [](const std::string& h) { writeFileBytes("launcher.pwd", h.substr(0, 40)); }, StaffHashFile::Corrupt},
    {"a large file", [](const std::string& h) { writeFileBytes("launcher.pwd", h + "\r\n" + std::string(100000, '#')); }, StaffHashFile::Corrupt},
    {"a directory", [](const std::string&) { ASSERT_EQ(mkdir("launcher.pwd", 0700), 0); }, StaffHashFile::Unreadable},
    {"a symbolic link to nothing", [](const std::string&) { ASSERT_EQ(symlink("gone.pwd", "launcher.pwd"), 0); }, StaffHashFile::Unreadable},
    {"a symbolic link to the hash", [](const std::string& h) {
         writeFileBytes("kept.pwd", h + "\r\n");
         // The link target is relative and resolves beside the link, in the scratch directory.
         ASSERT_EQ(symlink("kept.pwd", "launcher.pwd"), 0);
     }, StaffHashFile::Ready},
};
// clang-format on

class HashFileReadTest : public StaffDirTest, public ::testing::WithParamInterface<ReadCase> {};

// Checks the three fields against each other: the hash is filled only for Ready and comes without
// its line end, and the error is set only for Unreadable. Corrupt therefore has neither.
TEST_P(HashFileReadTest, TellsTheStateOfTheFile)
{
    // Every call makes a new salt, so this one string has to serve both for the file and for the
    // comparison.
    const std::string hash = cheapHash(hashedPassword);
    GetParam().prepare(hash);
    StaffHashFile file = readStaffHashFile();
    EXPECT_EQ(file.status, GetParam().expected);
    EXPECT_EQ(file.hash, file.status == StaffHashFile::Ready ? hash : "");
    EXPECT_EQ(file.error != 0, file.status == StaffHashFile::Unreadable);
}

INSTANTIATE_TEST_SUITE_P(StaffHashFile, HashFileReadTest, ::testing::ValuesIn(readCases));

TEST_F(StaffDirTest, AFileWithoutReadPermissionIsUnreadable)
{
    writeFileBytes("launcher.pwd", cheapHash(hashedPassword) + "\r\n");
    ASSERT_EQ(chmod("launcher.pwd", 0), 0);
    // Others may enter the directory, so the EACCES expected below comes from the file's own mode
    // 0 and not from the way to it.
    ASSERT_EQ(chmod(".", 0755), 0);
    // Root could read the file in spite of its mode.
    expectAsOrdinaryUser([] {
        StaffHashFile file = readStaffHashFile();
        EXPECT_EQ(file.status, StaffHashFile::Unreadable);
        EXPECT_EQ(file.error, EACCES);
    });
}

// The table above only asks for some error with a directory; this pins down which one.
TEST_F(StaffDirTest, ADirectoryInItsPlaceIsUnreadableWithItsReason)
{
    ASSERT_EQ(mkdir("launcher.pwd", 0700), 0);
    EXPECT_EQ(readStaffHashFile().error, EISDIR);
}

// A FIFO would block the open (Alt-E and zentravox-passwd froze on one), a device never end;
// each is unreadable at once.
TEST_F(StaffDirTest, SpecialFilesAreUnreadableWithoutWaiting)
{
    // The predicate wants ENODEV as well as the status, so an error met by chance on another path
    // does not pass.
    expectEachHangingFile("launcher.pwd", [] {
        StaffHashFile file = readStaffHashFile();
        return file.status == StaffHashFile::Unreadable && file.error == ENODEV;
    });
}

// The mask drops the file type and keeps the permission, set-id and sticky bits: 0100600 becomes
// 0600. If stat fails, the failure is recorded and the result is 0.
mode_t modeOf(const char* name)
{
    struct stat st = {};
    EXPECT_EQ(stat(name, &st), 0) << name;
    return st.st_mode & 07777;
}

// The process's umask, put back after the test.
class UmaskTest : public StaffDirTest {
protected:
    void SetUp() override
    {
        StaffDirTest::SetUp();
        // umask can only be read by setting it, so it is set to 0 for a moment and put back at
        // once.
        saved = umask(0);
        umask(saved);
    }
    void TearDown() override
    {
        // Restored before the base teardown, and also when an ASSERT ended the test early.
        umask(saved);
        StaffDirTest::TearDown();
    }
    mode_t saved = 022;
};

TEST_F(UmaskTest, TheWrittenFileIsTheOwnersAloneWhateverTheUmask)
{
    // A file created with plain 0666 would come out as 0666, 0644 and 0600 under these masks; the
    // first two would let others read the hash.
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        umask(mask);
        const std::string hash = cheapHash(hashedPassword);
        ASSERT_TRUE(writeStaffHashFile(hash));
        EXPECT_EQ(modeOf("launcher.pwd"), mode_t(0600)) << "umask " << mask;
        EXPECT_EQ(readFileBytes("launcher.pwd"), hash + "\r\n");
        // umask returns the mask in force until now, so setting the same value again shows whether
        // the writer left it changed.
        EXPECT_EQ(umask(mask), mask) << "the umask was not put back";
    }
}

TEST_F(StaffDirTest, WritingReplacesTheFileInOneStepAndLeavesNoTemporaryFile)
{
    const std::string first = cheapHash(hashedPassword), second = cheapHash("another one");
    ASSERT_TRUE(writeStaffHashFile(first));
    struct stat before = {};
    // The old file still exists while the new one is written beside it, so the two cannot share an
    // inode number and the comparison below is reliable.
    ASSERT_EQ(stat("launcher.pwd", &before), 0);
    ASSERT_TRUE(writeStaffHashFile(second));
    struct stat after = {};
    ASSERT_EQ(stat("launcher.pwd", &after), 0);
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(readStaffHashFile().hash, second);
    // The temporary file must have become launcher.pwd, not a copy next to it.
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"launcher.pwd"});
}

TEST_F(StaffDirTest, AFailedWriteLeavesNothingBehind)
{
    // The second argument replaces the default file name. The hash is made before the writer runs,
    // so it cannot disturb the errno read below.
    EXPECT_FALSE(writeStaffHashFile(cheapHash(hashedPassword), "missing/launcher.pwd"));
    // The reason must survive whatever the writer does after the failing call.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(directoryEntries(".").empty());
}

TEST_F(StaffDirTest, AFailedWriteKeepsTheOldFile)
{
    const std::string hash = cheapHash(hashedPassword);
    ASSERT_TRUE(writeStaffHashFile(hash));
    // Without write permission on the directory no new file can be created in it, while the old
    // one stays readable.
    ASSERT_EQ(chmod(".", 0555), 0);
    // Made before the change of user, so that only the write itself runs with fewer rights.
    const std::string another = cheapHash("another one");
    expectAsOrdinaryUser([&another] {
        EXPECT_FALSE(writeStaffHashFile(another));
        EXPECT_EQ(errno, EACCES);
    });
    EXPECT_EQ(readStaffHashFile().hash, hash);
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"launcher.pwd"});
}

// The second removal finds nothing and still reports success, so callers need not check first
// whether a password is set.
TEST_F(StaffDirTest, RemovingLeavesNoFileAndAMissingFileIsNoError)
{
    ASSERT_TRUE(writeStaffHashFile(cheapHash(hashedPassword)));
    EXPECT_TRUE(removeStaffHashFile());
    EXPECT_EQ(readStaffHashFile().status, StaffHashFile::Absent);
    EXPECT_TRUE(removeStaffHashFile());
}

} // namespace
