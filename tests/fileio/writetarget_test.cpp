// Which targets a save may write: a symbolic link is followed only when the saver or root made
// it, whoever owns the directory it lies in, and nothing but a regular file is ever replaced.
#include "fileio/dostextwriter.h"
#include "fileio/writetarget.h"

#include "support/casename.h"
#include "support/fileutil.h"
#include "support/privilege.h"
#include "support/scratchdir.h"

#include <ostream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Another ordinary user than the one a save drops root for: the one who plants links.
const uid_t plantingUser = ordinaryUser - 1;

bool writeText(const char* name, const std::string& text, WriteRefusal& refusal)
{
    DosTextWriter writer;
    bool written = writer.open(name, DosTextWriter::FollowLink | DosTextWriter::KeepAttributes) &&
                   writer.write(text) && writer.commit();
    refusal = writer.refusal();
    return written;
}

bool isLink(const char* name)
{
    struct stat info {};
    return lstat(name, &info) == 0 && S_ISLNK(info.st_mode);
}

enum class Saver { root, ordinaryUser };

struct LinkCase {
    const char* what;
    Saver saver;
    uid_t linkOwner;
    uid_t directoryOwner; // of the directory the link lies in
    mode_t directoryMode;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.what;
}

uid_t uidOf(Saver saver)
{
    return saver == Saver::root ? 0 : ordinaryUser;
}

// "links/out.cfg" leads to "data/real.cfg", a file of the saver's in a directory of the saver's.
class LinkRule : public ScratchDirTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "only root can give links and directories to other users";
        const LinkCase& c = GetParam();
        const uid_t saver = uidOf(c.saver);
        ASSERT_EQ(chmod(".", 0755), 0);
        ASSERT_EQ(mkdir("data", 0755), 0);
        writeFileBytes("data/real.cfg", "old\r\n");
        ASSERT_EQ(chown("data", saver, saver), 0);
        ASSERT_EQ(chown("data/real.cfg", saver, saver), 0);
        ASSERT_EQ(mkdir("links", 0755), 0);
        ASSERT_EQ(symlink("../data/real.cfg", "links/out.cfg"), 0);
        ASSERT_EQ(lchown("links/out.cfg", c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown("links", c.directoryOwner, c.directoryOwner), 0);
        ASSERT_EQ(chmod("links", c.directoryMode), 0);
    }

    // The save, as the case's saver; what it refused with in refusal.
    bool save(WriteRefusal& refusal)
    {
        if (GetParam().saver == Saver::root)
            return writeText("links/out.cfg", "new\n", refusal);
        // The child reports only whether it saved, and how it was refused by its exit status.
        int status = runInChild([] {
            if (!dropRootPrivileges())
                return 100;
            WriteRefusal seen;
            return writeText("links/out.cfg", "new\n", seen) ? 0 : 10 + int(seen.kind);
        });
        EXPECT_NE(status, 100) << "cannot give up root in a child process";
        refusal.kind = status >= 10 ? WriteRefusal::Kind(status - 10) : WriteRefusal::None;
        return status == 0;
    }
};

TEST_P(LinkRule, FollowsOnlyALinkOfTheSaverOrRoot)
{
    const LinkCase& c = GetParam();
    WriteRefusal refusal;
    bool saved = save(refusal);
    EXPECT_TRUE(isLink("links/out.cfg"));
    if (c.followed) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(readFileBytes("data/real.cfg"), "new\r\n");
        return;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes("data/real.cfg"), "old\r\n");
    EXPECT_EQ(refusal.kind, WriteRefusal::UntrustedLink);
    if (c.saver == Saver::root) {
        EXPECT_EQ(refusal.linkOwner, c.linkOwner);
        EXPECT_EQ(refusal.link, scratchDir() + "/links/out.cfg");
    }
    EXPECT_EQ(directoryEntries("links"), std::vector<std::string>{"out.cfg"});
}

// clang-format off
const LinkCase linkCases[] = {
    {"root saves through a link of root's", Saver::root, 0, 0, 0755, true},
    {"root saves through a link another user planted in a sticky world-writable directory",
     Saver::root, ordinaryUser, 0, 01777, false},
    {"root saves through a link another user planted in a directory of that user's",
     Saver::root, ordinaryUser, ordinaryUser, 0755, false},
    {"root saves through a link of another user's in a directory of root's",
     Saver::root, ordinaryUser, 0, 0755, false},
    {"a user saves through a link of the user's own", Saver::ordinaryUser, ordinaryUser, 0, 01777,
     true},
    {"a user saves through a link of root's", Saver::ordinaryUser, 0, 0, 0755, true},
    {"a user saves through a link another user planted in a sticky world-writable directory",
     Saver::ordinaryUser, plantingUser, 0, 01777, false},
    {"a user saves through a link another user planted in a directory of that user's",
     Saver::ordinaryUser, plantingUser, plantingUser, 0755, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, LinkRule, ::testing::ValuesIn(linkCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

// A directory on the way that is a link another user planted is not followed either.
TEST_F(ScratchDirTest, ALinkedDirectoryOnTheWayFollowsTheSameRule)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    ASSERT_EQ(mkdir("data", 0755), 0);
    writeFileBytes("data/out.cfg", "old\r\n");
    ASSERT_EQ(symlink("data", "planted"), 0);
    ASSERT_EQ(lchown("planted", ordinaryUser, ordinaryGroup), 0);
    ASSERT_EQ(symlink("data", "own"), 0);
    WriteRefusal refusal;
    EXPECT_FALSE(writeText("planted/out.cfg", "new\n", refusal));
    EXPECT_EQ(refusal.kind, WriteRefusal::UntrustedLink);
    EXPECT_EQ(refusal.link, scratchDir() + "/planted");
    EXPECT_EQ(readFileBytes("data/out.cfg"), "old\r\n");
    EXPECT_TRUE(writeText("own/out.cfg", "new\n", refusal));
    EXPECT_EQ(readFileBytes("data/out.cfg"), "new\r\n");
}

struct SpecialCase {
    const char* what;
    bool (*make)(const char* name); // false when this machine cannot make one
    mode_t fileType;
    bool throughLink; // "out.cfg" is a link of the saver's to it
};

void PrintTo(const SpecialCase& c, std::ostream* out)
{
    *out << c.what;
}

bool makeDevice(const char* name)
{
    return mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool makeFifo(const char* name)
{
    return mkfifo(name, 0666) == 0;
}

bool makeDirectory(const char* name)
{
    return mkdir(name, 0755) == 0;
}

bool makeSocket(const char* name)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
    bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

class SpecialTarget : public ScratchDirTest, public ::testing::WithParamInterface<SpecialCase> {};

// Whether the save replaces the target beside it or would rewrite it in place, and whoever runs
// it, a target that is not a regular file stays what it is.
TEST_P(SpecialTarget, IsRefusedAndKept)
{
    const SpecialCase& c = GetParam();
    const char* special = c.throughLink ? "special" : "out.cfg";
    if (!c.make(special))
        GTEST_SKIP() << "cannot make " << c.what << " here";
    if (c.throughLink) {
        ASSERT_EQ(symlink(special, "out.cfg"), 0);
    }
    WriteRefusal refusal;
    EXPECT_FALSE(writeText("out.cfg", "new\n", refusal));
    EXPECT_EQ(refusal.kind, WriteRefusal::NotRegular);
    EXPECT_EQ(refusal.fileType, c.fileType);
    struct stat info {};
    ASSERT_EQ(lstat(special, &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.fileType);
    EXPECT_EQ(directoryEntries(".").size(), c.throughLink ? 2u : 1u) << "nothing left beside it";
}

// clang-format off
const SpecialCase specialCases[] = {
    {"a device", makeDevice, S_IFCHR, false},
    {"a link to a device", makeDevice, S_IFCHR, true},
    {"a FIFO", makeFifo, S_IFIFO, false},
    {"a link to a FIFO", makeFifo, S_IFIFO, true},
    {"a directory", makeDirectory, S_IFDIR, false},
    {"a link to a directory", makeDirectory, S_IFDIR, true},
    {"a socket", makeSocket, S_IFSOCK, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, SpecialTarget, ::testing::ValuesIn(specialCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

} // namespace
