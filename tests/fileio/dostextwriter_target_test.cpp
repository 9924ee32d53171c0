// Which file a save changes and what it keeps of it: symbolic links, permission bits and owner.
#include "fileio/dostextwriter.h"

#include "support/fileutil.h"
#include "support/lockeddirectory.h"
#include "support/privilege.h"
#include "support/scratchdir.h"

#include <cerrno>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// lstat looks at the name itself, so a symbolic link is reported as a link and S_ISREG is false
// for it; stat would describe the file behind it. The check is an EXPECT because an ASSERT can
// only leave a function that returns void.
struct stat statOf(const char* name)
{
    struct stat info {};
    EXPECT_EQ(lstat(name, &info), 0) << name;
    return info;
}

bool isLinkTo(const char* name, const std::string& target)
{
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A name
    // that is missing or is no link gives -1, which the length test turns into false before the
    // cast to size_t.
    ssize_t length = readlink(name, buffer, sizeof buffer);
    return length > 0 && std::string(buffer, size_t(length)) == target;
}

// The steps short-circuit: a refused open or a failed write never reaches the commit, and the
// writer is then destroyed uncommitted. True therefore means that all three succeeded.
bool writeText(const char* name, int options, const std::string& text)
{
    DosTextWriter writer;
    return writer.open(name, options) && writer.write(text) && writer.commit();
}

// A catalogue shared through a link: "out.cfg" in the working directory leads to
// "shared/real.cfg".
class DosTextWriterLinkTest : public ScratchDirTest {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        // The tests that switch to the ordinary user need search permission here to reach
        // "shared".
        ASSERT_EQ(chmod(".", 0755), 0);
        ASSERT_EQ(mkdir("shared", 0755), 0);
        writeFileBytes("shared/real.cfg", "old\r\n");
        // The link holds a relative path, resolved from the link's own directory, and isLinkTo
        // later compares this same text.
        ASSERT_EQ(symlink("shared/real.cfg", "out.cfg"), 0);
    }
};

TEST_F(DosTextWriterLinkTest, FollowingWritesTheTargetAndKeepsTheLink)
{
    ASSERT_TRUE(writeText("out.cfg", DosTextWriter::FollowLink, "new\n"));
    EXPECT_TRUE(isLinkTo("out.cfg", "shared/real.cfg"));
    EXPECT_EQ(readFileBytes("shared/real.cfg"), "new\r\n");
    EXPECT_EQ(directoryEntries("shared"), Names{"real.cfg"});
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(directoryEntries("."), (Names{"out.cfg", "shared"}));
}

TEST_F(DosTextWriterLinkTest, WithoutFollowingTheLinkIsReplaced)
{
    ASSERT_TRUE(writeText("out.cfg", DosTextWriter::NewFile, "new\n"));
    // This tells a replaced link from one written through: reading "out.cfg" would give the new
    // bytes in both cases.
    EXPECT_TRUE(S_ISREG(statOf("out.cfg").st_mode));
    EXPECT_EQ(readFileBytes("out.cfg"), "new\r\n");
    EXPECT_EQ(readFileBytes("shared/real.cfg"), "old\r\n");
}

// The target's directory may not be written: the target is rewritten through the link.
TEST_F(DosTextWriterLinkTest, FollowingRewritesInPlaceInALockedDirectory)
{
    handToOrdinaryUser("shared/real.cfg");
    lockAgainstOrdinaryUser("shared");
    ChildResult result = runAsOrdinaryUser(
        [] { return writeText("out.cfg", DosTextWriter::FollowLink, "newer and longer\n"); });
    // A child that could not be set up says nothing about the writer, so it ends the test here
    // instead of counting as a failed check.
    ASSERT_NE(result, ChildResult::couldNotSetUp);
    EXPECT_EQ(result, ChildResult::passed);
    EXPECT_TRUE(isLinkTo("out.cfg", "shared/real.cfg"));
    EXPECT_EQ(readFileBytes("shared/real.cfg"), "newer and longer\r\n");
    EXPECT_EQ(directoryEntries("shared"), Names{"real.cfg"});
}

// A link whose directory may not be written is never written through when links are not
// followed: it could only be replaced, and that is not possible there.
TEST_F(DosTextWriterLinkTest, WithoutFollowingALockedLinkIsRefused)
{
    handToOrdinaryUser("shared/real.cfg");
    lockAgainstOrdinaryUser(".");
    // The check is negated: the child passes when the save is refused.
    ChildResult result =
        runAsOrdinaryUser([] { return !writeText("out.cfg", DosTextWriter::NewFile, "new\n"); });
    ASSERT_NE(result, ChildResult::couldNotSetUp);
    EXPECT_EQ(result, ChildResult::passed);
    EXPECT_TRUE(isLinkTo("out.cfg", "shared/real.cfg"));
    EXPECT_EQ(readFileBytes("shared/real.cfg"), "old\r\n");
}

TEST_F(DosTextWriterLinkTest, ALinkToNothingIsNotFollowed)
{
    ASSERT_EQ(unlink("shared/real.cfg"), 0);
    DosTextWriter writer;
    EXPECT_FALSE(writer.open("out.cfg", DosTextWriter::FollowLink));
    EXPECT_EQ(writer.errorNumber(), ENOENT);
    EXPECT_TRUE(isLinkTo("out.cfg", "shared/real.cfg"));
    // Opening the dangling link for writing could have created its target, so the directory has to
    // be still empty.
    EXPECT_TRUE(directoryEntries("shared").empty());
}

class DosTextWriterAttributesTest : public ScratchDirTest {};

TEST_F(DosTextWriterAttributesTest, AReplacedFileKeepsItsMode)
{
    // A new file made under the common umask of 022 would get 0644, which is none of these modes,
    // so a save that forgot to carry the mode over would be noticed there.
    for (mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0664), mode_t(0755)}) {
        writeFileBytes("out.txt", "old\r\n");
        ASSERT_EQ(chmod("out.txt", mode), 0);
        ASSERT_TRUE(writeText("out.txt", DosTextWriter::KeepAttributes, "new\n"));
        EXPECT_EQ(statOf("out.txt").st_mode & 07777, mode);
        EXPECT_EQ(readFileBytes("out.txt"), "new\r\n");
    }
}

TEST_F(DosTextWriterAttributesTest, RootKeepsTheOwnerAndGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file away";
    writeFileBytes("out.txt", "old\r\n");
    ASSERT_EQ(chown("out.txt", ordinaryUser, ordinaryGroup), 0);
    // The save runs as root, so a replacement file would belong to root unless the writer gave it
    // to the old owner.
    ASSERT_TRUE(writeText("out.txt", DosTextWriter::KeepAttributes, "new\n"));
    struct stat info = statOf("out.txt");
    EXPECT_EQ(info.st_uid, ordinaryUser);
    EXPECT_EQ(info.st_gid, ordinaryGroup);
    EXPECT_EQ(readFileBytes("out.txt"), "new\r\n");
}

TEST_F(DosTextWriterAttributesTest, WithoutKeepingANewFileModeIsGiven)
{
    writeFileBytes("out.txt", "old\r\n");
    ASSERT_EQ(chmod("out.txt", 0640), 0);
    mode_t previousMask = umask(022);
    // The result is kept until the umask, which is shared by the whole process, has been put back;
    // an ASSERT around the call could return first. The expected mode is 0666 without 022, that is
    // 0644, and not the old 0640.
    bool written = writeText("out.txt", DosTextWriter::NewFile, "new\n");
    umask(previousMask);
    ASSERT_TRUE(written);
    EXPECT_EQ(statOf("out.txt").st_mode & 07777, mode_t(0644));
}

} // namespace
