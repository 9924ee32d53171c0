// A rewrite in place that was cut short (a kill, a power cut) is completed from its journal at the
// next start, whatever part of it reached the file; a journal that is not whole, or a file that
// someone else wrote since, is left alone.
#include "fileio/rewritejournal.h"

#include "support/casename.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string oldText = "# catalogue\r\nAlpha|a.exe|\r\nBeta|b.exe|C:\\B\r\nGamma|g.exe|\r\n";
const std::string longerText = "# catalogue\r\nAlpha|a.exe|\r\nDelta|d.exe|D:\\\r\n" +
                               std::string(9000, 'x') + "\r\nOmega|o.exe|\r\n";
const std::string shorterText = "# catalogue\r\nOmega|o.exe|\r\n";

struct Interruption {
    const char* what;
    const std::string* newText;
    // What the file holds when the next start looks, from the old and the new text.
    std::function<std::string(const std::string& oldBytes, const std::string& newBytes)> left;
    // What the journal holds then, from what the save made of it.
    std::function<std::string(const std::string& journal)> journal;
    JournalReplay outcome;
    bool newTextAfterwards; // else the file keeps what it was left with
};

void PrintTo(const Interruption& c, std::ostream* out)
{
    *out << c.what;
}

std::string asLeft(const std::string& journal)
{
    return journal;
}

std::string theOld(const std::string& oldBytes, const std::string&)
{
    return oldBytes;
}

std::string theNew(const std::string&, const std::string& newBytes)
{
    return newBytes;
}

// The new bytes over the old ones up to at, and the old ones behind.
std::function<std::string(const std::string&, const std::string&)> cutAt(size_t at)
{
    return [at](const std::string& oldBytes, const std::string& newBytes) {
        std::string left = newBytes.substr(0, std::min(at, newBytes.size()));
        if (left.size() < oldBytes.size())
            left += oldBytes.substr(left.size());
        return left;
    };
}

class RewriteJournalTest : public ScratchDirTest,
                           public ::testing::WithParamInterface<Interruption> {
protected:
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        const char* before = std::getenv("XDG_STATE_HOME");
        previous = before ? before : "";
        hadPrevious = before != nullptr;
        setenv("XDG_STATE_HOME", (scratchDir() + "/state").c_str(), 1);
        journals = journalDirectory();
        ASSERT_EQ(journals, scratchDir() + "/state/zentravox");
    }

    void TearDown() override
    {
        if (hadPrevious)
            setenv("XDG_STATE_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        ScratchDirTest::TearDown();
    }

    // The journal a save of newBytes over the file left when it was killed.
    std::string recordKilledSave(const std::string& newBytes)
    {
        struct stat info {};
        EXPECT_EQ(stat("launcher.cfg", &info), 0);
        RewriteJournal journal;
        EXPECT_TRUE(journal.record(journals, info, readFileBytes("launcher.cfg"), newBytes));
        std::vector<std::string> names = directoryEntries(journals);
        EXPECT_EQ(names.size(), 1u);
        return names.empty() ? "" : journals + "/" + names.front();
    }

    std::string journals;
    std::string previous;
    bool hadPrevious = false;
};

TEST_P(RewriteJournalTest, TheNextStartCompletesOnlyWhatTheRewriteLeft)
{
    const Interruption& c = GetParam();
    writeFileBytes("launcher.cfg", oldText);
    const std::string journal = recordKilledSave(*c.newText);
    const std::string left = c.left(oldText, *c.newText);
    writeFileBytes("launcher.cfg", left);
    writeFileBytes(journal, c.journal(readFileBytes(journal)));

    EXPECT_EQ(finishInterruptedRewrite("launcher.cfg"), c.outcome);
    EXPECT_EQ(readFileBytes("launcher.cfg"), c.newTextAfterwards ? *c.newText : left);
    EXPECT_TRUE(directoryEntries(journals).empty()) << "the journal is done with";
    EXPECT_EQ(finishInterruptedRewrite("launcher.cfg"), JournalReplay::NoJournal);
}

// clang-format off
const Interruption interruptions[] = {
    {"killed before the file was touched", &longerText, theOld, asLeft,
     JournalReplay::Completed, true},
    {"killed within the first page of a longer text", &longerText, cutAt(100), asLeft,
     JournalReplay::Completed, true},
    {"killed pages into a longer text", &longerText, cutAt(8192), asLeft,
     JournalReplay::Completed, true},
    {"killed before a shorter text was cut to its length", &shorterText, cutAt(1000), asLeft,
     JournalReplay::Completed, true},
    {"cut by a power cut to zeros the file system had not filled",
     &longerText,
     [](const std::string&, const std::string& newBytes) {
         return newBytes.substr(0, 4096) + std::string(4096, '\0') + newBytes.substr(8192);
     },
     asLeft, JournalReplay::Completed, true},
    {"killed after the rewrite, before the journal went", &longerText, theNew, asLeft,
     JournalReplay::AlreadyDone, true},
    {"written by another program since", &longerText,
     [](const std::string&, const std::string&) { return std::string("Pushed|p.exe|\r\n"); },
     asLeft, JournalReplay::ChangedByOther, false},
    {"a journal cut short", &longerText, theOld,
     [](const std::string& journal) { return journal.substr(0, journal.size() / 2); },
     JournalReplay::Incomplete, false},
    {"a journal whose content does not match its hash", &shorterText, theOld,
     [](const std::string& journal) {
         std::string changed = journal;
         changed[changed.size() / 2] ^= 1;
         return changed;
     },
     JournalReplay::Incomplete, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, RewriteJournalTest, ::testing::ValuesIn(interruptions),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

// A journal that a live save still holds is its own: the next start of another launcher leaves
// it and the file alone, and completes the rewrite once that save is gone.
TEST_F(RewriteJournalTest, AJournalHeldByALiveSaveIsLeftToIt)
{
    writeFileBytes("launcher.cfg", oldText);
    struct stat info {};
    ASSERT_EQ(stat("launcher.cfg", &info), 0);
    {
        RewriteJournal live;
        ASSERT_TRUE(live.record(journals, info, oldText, longerText));
        EXPECT_EQ(finishInterruptedRewrite("launcher.cfg"), JournalReplay::Busy);
        EXPECT_EQ(readFileBytes("launcher.cfg"), oldText);
    }
    EXPECT_EQ(finishInterruptedRewrite("launcher.cfg"), JournalReplay::Completed);
    EXPECT_EQ(readFileBytes("launcher.cfg"), longerText);
}

// The journal names the file by its device and inode: another file of the same name is not it.
TEST_F(RewriteJournalTest, AJournalOfAnotherFileIsNotApplied)
{
    writeFileBytes("launcher.cfg", oldText);
    const std::string journal = recordKilledSave(longerText);
    ASSERT_EQ(rename("launcher.cfg", "replaced.cfg"), 0);
    writeFileBytes("launcher.cfg", oldText);
    EXPECT_EQ(finishInterruptedRewrite("launcher.cfg"), JournalReplay::NoJournal);
    EXPECT_EQ(readFileBytes("launcher.cfg"), oldText);
    EXPECT_TRUE(fileExists(journal));
}

// A journal folder that others may write could be given a journal by them, whose bytes would end
// up in the file: it is not used.
TEST_F(RewriteJournalTest, AFolderOthersMayWriteIsNoJournalFolder)
{
    ASSERT_EQ(chmod(journals.c_str(), 0777), 0);
    EXPECT_EQ(journalDirectory(), "");
    writeFileBytes("launcher.cfg", oldText);
    struct stat info {};
    ASSERT_EQ(stat("launcher.cfg", &info), 0);
    RewriteJournal journal;
    EXPECT_FALSE(journal.record(journals, info, oldText, longerText));
}

} // namespace
