/*
 * Drives DosTextWriter through its outcomes and checks what is left on disk: the target's bytes
 * and mode, and the names in its directory. The writer collects text in a hidden temporary file
 * beside the target, and commit renames that over the target, so several tests look at the
 * directory between open and commit. Failures are brought about by file modes, a file size limit,
 * or a directory put in the target's place. Names are relative, so the tests rely on the current
 * directory being an empty scratch directory at the start.
 */
#include "fileio/dostextwriter.h"

#include "support/childprocess.h"
#include "support/fileutil.h"
#include "support/filesizelimit.h"
#include "support/privilege.h"
#include "support/scratchdir.h"

#include <cerrno>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DosTextWriterTest : public ScratchDirTest {};

using Names = std::vector<std::string>;

mode_t modeOf(const char* name)
{
    struct stat info {};
    EXPECT_EQ(stat(name, &info), 0);
    // The mask drops the file type bits, so the result compares directly with a mode such as 0640.
    return info.st_mode & 07777;
}

TEST_F(DosTextWriterTest, WritesEveryNewlineAsCrLf)
{
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    EXPECT_TRUE(writer.write("one\n\ntwo"));
    // A carriage return already in the text is kept and the newline still gets its own, so "a\r\n"
    // ends up as "a\r\r\n".
    EXPECT_TRUE(writer.write(" and a\r\n"));
    EXPECT_TRUE(writer.printf("%s|%d|%s\n", "x", 42, ""));
    // A default string_view has a null data pointer and length 0; writing it must succeed and add
    // nothing.
    EXPECT_TRUE(writer.write(std::string_view()));
    EXPECT_TRUE(writer.commit());
    EXPECT_FALSE(writer.failed());
    EXPECT_EQ(readFileBytes("out.txt"), "one\r\n\r\ntwo and a\r\r\nx|42|\r\n");
}

TEST_F(DosTextWriterTest, LongTextIsWrittenWhole)
{
    std::string longField(3000, 'p');
    std::string expected;
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(writer.printf("%d:%s\n", i, longField.c_str()));
        expected += std::to_string(i) + ":" + longField + "\r\n";
    }
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readFileBytes("out.txt"), expected);
}

TEST_F(DosTextWriterTest, TargetChangesOnlyAtCommit)
{
    writeFileBytes("out.txt", "old\r\n");
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    ASSERT_TRUE(writer.write("new\n"));
    Names names = directoryEntries(".");
    ASSERT_EQ(names.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The index relies on sorted names, where '.' comes before 'o'.
    EXPECT_EQ(names[0].rfind(".out.txt.", 0), 0u) << names[0];
    EXPECT_EQ(names[1], "out.txt");
    EXPECT_EQ(readFileBytes("out.txt"), "old\r\n");

    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readFileBytes("out.txt"), "new\r\n");
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, TemporaryFileLiesBesideTarget)
{
    ASSERT_EQ(mkdir("sub", 0755), 0);
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("sub/out.txt"));
    Names names = directoryEntries("sub");
    ASSERT_EQ(names.size(), 1u);
    // The temporary must share the target's directory, because a rename cannot cross file systems.
    EXPECT_EQ(names[0].rfind(".out.txt.", 0), 0u) << names[0];
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(directoryEntries("sub"), Names{"out.txt"});
    EXPECT_EQ(directoryEntries("."), Names{"sub"});
}

TEST_F(DosTextWriterTest, DestroyedWithoutCommitLeavesTargetAlone)
{
    writeFileBytes("out.txt", "old\r\n");
    {
        // The inner block makes the destructor run before the directory is checked.
        DosTextWriter writer;
        ASSERT_TRUE(writer.open("out.txt"));
        ASSERT_TRUE(writer.write("new\n"));
    }
    EXPECT_EQ(readFileBytes("out.txt"), "old\r\n");
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, DiscardLeavesNoTarget)
{
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    ASSERT_TRUE(writer.write("new\n"));
    writer.discard();
    EXPECT_TRUE(directoryEntries(".").empty());
    // A discarded writer has nothing to commit, so a late commit fails and marks the writer as
    // failed.
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(writer.failed());
}

TEST_F(DosTextWriterTest, CommittedFileGetsModeOfANewFile)
{
    // A new file's 0666 without the bits of 027 gives 0640. The mask belongs to the whole process,
    // so it is put back before an assertion can leave the test.
    mode_t previousMask = umask(027);
    DosTextWriter writer;
    bool committed = writer.open("out.txt") && writer.write("x\n") && writer.commit();
    umask(previousMask);
    ASSERT_TRUE(committed);
    EXPECT_EQ(modeOf("out.txt"), mode_t(0640));
}

TEST_F(DosTextWriterTest, NothingIsWrittenUnopened)
{
    DosTextWriter writer;
    EXPECT_FALSE(writer.write("x\n"));
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(writer.failed());
}

// Targets the writer must not replace, for a process that is not root: a read-only file, whether
// its directory may be written (the rename would replace it, but opening it for writing would be
// refused) or not, and a missing file in a directory it may not write. The old bytes stay, and
// nothing is left behind.
struct Protection {
    const char* name;
    bool fileExists;
    // Used only when fileExists is true.
    mode_t fileMode;
    mode_t directoryMode;
};
void PrintTo(const Protection& c, std::ostream* os)
{
    *os << c.name;
}

class DosTextWriterRefusalTest : public DosTextWriterTest,
                                 public ::testing::WithParamInterface<Protection> {};

TEST_P(DosTextWriterRefusalTest, TargetKeepsItsBytes)
{
    const Protection& p = GetParam();
    if (p.fileExists) {
        writeFileBytes("out.txt", "old\r\n");
        ASSERT_EQ(chmod("out.txt", p.fileMode), 0);
    }
    // Comes after the file is created, since 0555 would keep an ordinary user from creating it.
    ASSERT_EQ(chmod(".", p.directoryMode), 0);
    expectAsOrdinaryUser([] {
        DosTextWriter writer;
        EXPECT_FALSE(writer.open("out.txt"));
        EXPECT_FALSE(writer.write("new\n"));
        EXPECT_FALSE(writer.commit());
        EXPECT_TRUE(writer.failed());
        // Asked last on purpose: the refused write and commit must not replace the reason that
        // open recorded.
        EXPECT_EQ(writer.errorNumber(), EACCES);
    });
    if (p.fileExists) {
        EXPECT_EQ(readFileBytes("out.txt"), "old\r\n");
    }
    EXPECT_EQ(directoryEntries("."), p.fileExists ? Names{"out.txt"} : Names{});
}

INSTANTIATE_TEST_SUITE_P(
    Protected, DosTextWriterRefusalTest,
    ::testing::Values(Protection{"ReadOnlyFile", true, 0444, 0777},
                      Protection{"ReadOnlyFileInUnwritableDirectory", true, 0444, 0555},
                      Protection{"NoFileInUnwritableDirectory", false, 0, 0555}),
    [](const ::testing::TestParamInfo<Protection>& testInfo) {
        // GoogleTest allows only letters, digits and underscores here, so the names in the table
        // have no spaces.
        return std::string(testInfo.param.name);
    });

// Root may write anything, but a file that nobody may write by its mode is still refused.
TEST_F(DosTextWriterTest, ReadOnlyFileIsRefusedForRootToo)
{
    writeFileBytes("out.txt", "old\r\n");
    ASSERT_EQ(chmod("out.txt", 0444), 0);
    // Root's own open for writing would succeed despite 0444, so the refusal has to come from the
    // mode bits.
    DosTextWriter writer;
    EXPECT_FALSE(writer.open("out.txt"));
    EXPECT_EQ(writer.errorNumber(), EACCES);
    EXPECT_EQ(readFileBytes("out.txt"), "old\r\n");
    EXPECT_EQ(modeOf("out.txt"), mode_t(0444));
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, FailedWriteLeavesTargetIntact)
{
    std::string old = "old contents\r\n";
    writeFileBytes("out.txt", old);
    std::string longText(200000, 'z');
    bool committed = true;
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.isActive());
        DosTextWriter writer;
        ASSERT_TRUE(writer.open("out.txt"));
        // The result is ignored because buffering decides whether the error shows here or at
        // commit; failed() must report it either way.
        writer.write(longText);
        committed = writer.commit();
        EXPECT_TRUE(writer.failed());
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(readFileBytes("out.txt"), old);
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, FailedFinalFlushLeavesTargetIntact)
{
    // Small enough to stay buffered until the commit, big enough to pass the limit there.
    std::string old = "old\r\n";
    writeFileBytes("out.txt", old);
    bool committed = true;
    {
        FileSizeLimit limit(10);
        ASSERT_TRUE(limit.isActive());
        DosTextWriter writer;
        ASSERT_TRUE(writer.open("out.txt"));
        // The 18 characters and the CR LF make 20 bytes, twice the limit, yet the write itself
        // must still succeed.
        ASSERT_TRUE(writer.write("twenty bytes or so\n"));
        committed = writer.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(readFileBytes("out.txt"), old);
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, FailedRenameLeavesTargetIntact)
{
    // A non-empty directory that takes the target's place while it is written cannot be
    // replaced by a file.
    writeFileBytes("out.txt", "old\r\n");
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    // The swap waits until open has accepted the target, so that the failure arises at commit.
    ASSERT_EQ(unlink("out.txt"), 0);
    ASSERT_EQ(mkdir("out.txt", 0755), 0);
    writeFileBytes("out.txt/inside", "kept");
    ASSERT_TRUE(writer.write("new\n"));
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(readFileBytes("out.txt/inside"), "kept");
    EXPECT_EQ(directoryEntries("."), Names{"out.txt"});
}

TEST_F(DosTextWriterTest, WritesAfterAFailureAreRefused)
{
    DosTextWriter writer;
    ASSERT_TRUE(writer.open("out.txt"));
    {
        // The limit ends with this block, so the refusals below come from the failure the writer
        // remembers and not from the limit.
        FileSizeLimit limit(10);
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(writer.write(std::string(100000, 'z')));
    }
    EXPECT_FALSE(writer.write("x\n"));
    EXPECT_FALSE(writer.commit());
    EXPECT_FALSE(fileExists("out.txt"));
    EXPECT_TRUE(directoryEntries(".").empty());
}

} // namespace
