// A kiosk's lock-down: the directory may not be written by the kiosk user, the file may. The
// writer rewrites the file in place, and puts the old bytes back when that fails.
#include "fileio/dostextwriter.h"

#include "support/filesizelimit.h"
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

ino_t inodeOf(const char* name)
{
    struct stat info {};
    EXPECT_EQ(stat(name, &info), 0);
    return info.st_ino;
}

class DosTextWriterInPlaceTest : public ScratchDirTest {
protected:
    void lockWithFile(const std::string& bytes)
    {
        writeFileBytes("out.txt", bytes);
        handToOrdinaryUser("out.txt");
        lockAgainstOrdinaryUser(".");
        oldInode = inodeOf("out.txt");
    }

    void expectAsOrdinaryUser(const std::function<bool()>& check)
    {
        ChildResult result = runAsOrdinaryUser(check);
        ASSERT_NE(result, ChildResult::couldNotSetUp);
        EXPECT_EQ(result, ChildResult::passed);
        EXPECT_EQ(directoryEntries("."), Names{"out.txt"}) << "nothing may be left beside it";
        EXPECT_EQ(inodeOf("out.txt"), oldInode) << "the file itself is rewritten";
    }

    ino_t oldInode = 0;
};

// Shorter and longer than the old contents, as long, empty, and without a last line end: the file
// ends up holding exactly the new bytes each time, also with the steps ordered for a reader that
// stops at Ctrl-Z.
TEST_F(DosTextWriterInPlaceTest, RewritesTheFileItself)
{
    const std::string texts[] = {"short\n",
                                 std::string(100000, 'L') + "\n",
                                 "",
                                 std::string(5000, 'e') + "\n",
                                 std::string(4999, 'e') + "\n",
                                 std::string(5001, 'e') + "\n",
                                 "no line end",
                                 std::string(5001, 'x')};
    for (int options : {int(DosTextWriter::NewFile), int(DosTextWriter::EndsAtCtrlZ)}) {
        for (const std::string& text : texts) {
            lockWithFile(std::string(5000, 'o') + "\r\n");
            expectAsOrdinaryUser([&text, options] {
                DosTextWriter writer;
                return writer.open("out.txt", options) && writer.write(text) && writer.commit();
            });
            bool lineEnd = !text.empty() && text.back() == '\n';
            std::string expected = lineEnd ? text.substr(0, text.size() - 1) + "\r\n" : text;
            EXPECT_EQ(readFileBytes("out.txt"), expected)
                << "options " << options << ", " << text.size() << " bytes";
            ASSERT_EQ(chmod(".", 0755), 0);
        }
    }
}

TEST_F(DosTextWriterInPlaceTest, NothingChangesBeforeTheCommit)
{
    lockWithFile("old\r\n");
    expectAsOrdinaryUser([] {
        DosTextWriter writer;
        bool ready = writer.open("out.txt") && writer.write(std::string(200000, 'n'));
        bool untouched = readFileBytes("out.txt") == "old\r\n";
        writer.discard();
        return ready && untouched && readFileBytes("out.txt") == "old\r\n";
    });
}

// A write that fails part way (the file may not grow past 1000 bytes, as on a full disk) leaves
// the old bytes, and the failure is reported with its reason.
TEST_F(DosTextWriterInPlaceTest, AFailedRewritePutsTheOldBytesBack)
{
    const std::string old = std::string(600, 'o') + "\r\n";
    for (int options : {int(DosTextWriter::NewFile), int(DosTextWriter::EndsAtCtrlZ)}) {
        lockWithFile(old);
        expectAsOrdinaryUser([options] {
            if (!limitFileSize(1000))
                return false;
            DosTextWriter writer;
            bool opened = writer.open("out.txt", options) && writer.write(std::string(5000, 'n'));
            return opened && !writer.commit() && writer.failed() && !writer.targetDamaged() &&
                   writer.errorNumber() == EFBIG;
        });
        EXPECT_EQ(readFileBytes("out.txt"), old) << "options " << options;
        ASSERT_EQ(chmod(".", 0755), 0);
    }
}

// Rewritten in place, the file gets the mode of a new file, as a replaced one would, unless its
// attributes are kept.
TEST_F(DosTextWriterInPlaceTest, TheModeFollowsTheOptions)
{
    for (int options : {int(DosTextWriter::NewFile), int(DosTextWriter::KeepAttributes)}) {
        lockWithFile("old\r\n");
        ASSERT_EQ(chmod("out.txt", 0644), 0);
        expectAsOrdinaryUser([options] {
            umask(077);
            DosTextWriter writer;
            return writer.open("out.txt", options) && writer.write("new\n") && writer.commit();
        });
        struct stat info {};
        ASSERT_EQ(stat("out.txt", &info), 0);
        EXPECT_EQ(info.st_mode & 07777,
                  options == DosTextWriter::NewFile ? mode_t(0600) : mode_t(0644));
        ASSERT_EQ(chmod(".", 0755), 0);
    }
}

// A special file of the target's name is never rewritten: only a regular file is.
TEST_F(DosTextWriterInPlaceTest, OnlyARegularFileIsRewritten)
{
    ASSERT_EQ(mkfifo("out.txt", 0666), 0);
    handToOrdinaryUser("out.txt");
    lockAgainstOrdinaryUser(".");
    oldInode = inodeOf("out.txt");
    expectAsOrdinaryUser([] {
        DosTextWriter writer;
        return !writer.open("out.txt") && writer.refusal().kind == WriteRefusal::NotRegular &&
               writer.refusal().fileType == S_IFIFO;
    });
}

} // namespace
