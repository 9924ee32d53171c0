// What a rewrite in place reports: done, undone, or neither version left for certain.
#include "fileio/inplacerewrite.h"

#include "support/filesizelimit.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

class InPlaceRewriteTest : public ScratchDirTest {
protected:
    int openWith(const std::string& bytes, int flags)
    {
        writeFileBytes("file", bytes);
        int fd = open("file", flags);
        EXPECT_GE(fd, 0);
        return fd;
    }
};

TEST_F(InPlaceRewriteTest, ReadsTheWholeFileWithinItsLimit)
{
    int fd = openWith(std::string(200000, 'b'), O_RDONLY);
    std::string bytes;
    EXPECT_TRUE(readWholeFile(fd, 200000, bytes));
    EXPECT_EQ(bytes, std::string(200000, 'b'));
    EXPECT_FALSE(readWholeFile(fd, 199999, bytes));
    EXPECT_EQ(errno, EFBIG);
    close(fd);
}

TEST_F(InPlaceRewriteTest, AFailedWriteIsUndone)
{
    int fd = openWith("old bytes", O_RDWR);
    InPlaceResult result;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isActive());
        result = rewriteInPlace(fd, "old bytes", std::string(1000, 'n'));
    }
    EXPECT_EQ(result, InPlaceResult::Restored);
    EXPECT_EQ(errno, EFBIG);
    close(fd);
    EXPECT_EQ(readFileBytes("file"), "old bytes");
}

// When not even the old bytes can be written back, the caller must learn that the file may be
// neither version.
TEST_F(InPlaceRewriteTest, AFailureThatCannotBeUndoneSaysSo)
{
    int fd = openWith("old bytes", O_RDONLY);
    EXPECT_EQ(rewriteInPlace(fd, "old bytes", "new"), InPlaceResult::Damaged);
    EXPECT_EQ(errno, EBADF);
    close(fd);
}

} // namespace
