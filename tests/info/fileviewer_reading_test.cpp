#include "info/infoharness.h"

#include <filesystem>
#include <string>
#include <vector>

#include "info/tfileviewer.h"
#include "support/casename.h"
#include "support/hangingfiles.h"

namespace {

// The viewer's scroll limit is the scroller's protected state; the test reads it.
class ViewerProbe : public TFileViewer {
public:
    using TFileViewer::TFileViewer;
    using TScroller::limit;
};

std::vector<std::string> storedLines(TFileViewer& viewer)
{
    std::vector<std::string> lines;
    lines.reserve(size_t(viewer.fileLines->getCount()));
    for (int i = 0; i < viewer.fileLines->getCount(); i++)
        lines.push_back(static_cast<const char*>(viewer.fileLines->at(i)));
    return lines;
}

// Scroll bars are not needed to read a file: the view is never shown here.
ViewerProbe* openViewer(const char* name)
{
    return new ViewerProbe(TRect(1, 1, 69, 17), nullptr, nullptr, name);
}

struct ReadingCase {
    const char* title;
    std::string bytes;
    std::vector<std::string> lines;
    int longest;
};

void PrintTo(const ReadingCase& c, std::ostream* out)
{
    *out << c.title;
}

std::string repeated(char c, int count)
{
    return std::string(size_t(count), c);
}

std::string bytes(const char* data, size_t size)
{
    return std::string(data, size);
}

class FileViewerReadingTest : public ScratchDirTest,
                              public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(FileViewerReadingTest, StoresTheLinesOfTheFile)
{
    const ReadingCase& c = GetParam();
    writeFileBytes("input.txt", c.bytes);

    ViewerProbe* viewer = openViewer("input.txt");
    EXPECT_TRUE(viewer->isValid);
    EXPECT_TRUE(viewer->valid(cmOK));
    EXPECT_EQ(storedLines(*viewer), c.lines);
    EXPECT_EQ(viewer->limit.x, c.longest);
    EXPECT_EQ(viewer->limit.y, int(c.lines.size()));
    TObject::destroy(viewer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    DosTextRules, FileViewerReadingTest,
    ::testing::Values(
        ReadingCase {"EmptyFile", "", {}, 0},
        ReadingCase {"OneEmptyLine", "\n", {""}, 0},
        ReadingCase {"FinalLineFeedAddsNoLine", "one\ntwo\n", {"one", "two"}, 3},
        ReadingCase {"LastLineWithoutLineFeed", "one\nthree", {"one", "three"}, 5},
        ReadingCase {"EmptyLinesInside", "a\n\n\nb\n", {"a", "", "", "b"}, 1},
        ReadingCase {"CrLfLikeLf", "one\r\ntwo\r\n\r\nend\r\n", {"one", "two", "", "end"}, 3},
        ReadingCase {"LoneCrJoinsTheText", "left\rright\n", {"leftright"}, 9},
        ReadingCase {"CrBeforeEveryByte", "\ra\r\rb\r\n", {"ab"}, 2},
        ReadingCase {"CtrlZEndsTheData", "kept\nalso\x1a" "dropped\nand this\n", {"kept", "also"}, 4},
        ReadingCase {"CtrlZFirst", "\x1a" "nothing\n", {}, 0},
        ReadingCase {"BlanksTabsAndControlsKept", "  lead\tand trail  \n\x01\x07\x1b\n",
                     {"  lead\tand trail  ", "\x01\x07\x1b"}, 18},
        ReadingCase {"LongLineInPieces", repeated('x', 300) + "\nnext\n",
                     {repeated('x', 256), repeated('x', 44), "next"}, 256},
        ReadingCase {"FullPieceThenLineFeed", repeated('y', 256) + "\nnext\n",
                     {repeated('y', 256), "", "next"}, 256},
        ReadingCase {"TwoFullPiecesThenLineFeed", repeated('z', 512) + "\n",
                     {repeated('z', 256), repeated('z', 256), ""}, 256},
        ReadingCase {"FullPieceAtTheEnd", repeated('w', 256), {repeated('w', 256)}, 256},
        ReadingCase {"LineOf255", repeated('v', 255) + "\n", {repeated('v', 255)}, 255},
        ReadingCase {"NulEndsTheStoredLine", bytes("ab\0cdefgh\nij\n", 13), {"ab", "ij"}, 2},
        ReadingCase {"NulFirst", bytes("\0abc\nd\n", 7), {"", "d"}, 1},
        ReadingCase {"CrLfSplitAtThePieceEnd", repeated('u', 256) + "\r\nnext",
                     {repeated('u', 256), "", "next"}, 256}),
    [](const ::testing::TestParamInfo<ReadingCase>& testInfo) { return std::string(testInfo.param.title); });
// clang-format on

// Where a piece of a long line ends inside a UTF-8 character, the character begins the next
// piece whole. Only the lead byte and the continuation bytes after it count: bytes that begin
// no character, and a combining mark after its base, are cut like any other byte.
struct CutCase {
    const char* title;
    int filler; // 'a' bytes before the bytes at the cut
    std::string atTheCut;
    std::vector<std::string> lines; // after the filler of the first line
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.title;
}

class FileViewerCutTest : public ScratchDirTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FileViewerCutTest, MovesOnlyACutCharacterToTheNextPiece)
{
    const CutCase& c = GetParam();
    const std::string filler = repeated('a', c.filler);
    writeFileBytes("input.txt", filler + c.atTheCut);
    std::vector<std::string> expected = c.lines;
    expected.front() = filler + expected.front();

    ViewerProbe* viewer = openViewer("input.txt");
    EXPECT_EQ(storedLines(*viewer), expected);
    TObject::destroy(viewer);
}

const int piece = TFileViewer::maxStoredLineLength;

// clang-format off
const CutCase cutCases[] = {
    {"two bytes cut after the lead", piece - 1, "\xC3\xA9" "b\n", {"", "\xC3\xA9" "b"}},
    {"two bytes whole at the end", piece - 2, "\xC3\xA9" "b\n", {"\xC3\xA9", "b"}},
    {"three bytes cut after one", piece - 1, "\xE2\x82\xAC\n", {"", "\xE2\x82\xAC"}},
    {"three bytes cut after two", piece - 2, "\xE2\x82\xAC\n", {"", "\xE2\x82\xAC"}},
    {"three bytes whole at the end", piece - 3, "\xE2\x82\xAC" "c\n", {"\xE2\x82\xAC", "c"}},
    {"four bytes cut after one", piece - 1, "\xF0\x9F\x8E\x89\n", {"", "\xF0\x9F\x8E\x89"}},
    {"four bytes cut after two", piece - 2, "\xF0\x9F\x8E\x89\n", {"", "\xF0\x9F\x8E\x89"}},
    {"four bytes cut after three", piece - 3, "\xF0\x9F\x8E\x89\n", {"", "\xF0\x9F\x8E\x89"}},
    {"four bytes whole at the end", piece - 4, "\xF0\x9F\x8E\x89" "d\n",
     {"\xF0\x9F\x8E\x89", "d"}},
    {"a lead at the end of the line", piece - 1, "\xC3\n", {"", "\xC3"}},
    {"a lead at the end of the file", piece - 1, "\xE2\x82", {"", "\xE2\x82"}},
    {"the lowest two byte lead", piece - 1, "\xC2\x80\n", {"", "\xC2\x80"}},
    {"the highest four byte lead", piece - 1, "\xF4\x8F\xBF\xBF\n", {"", "\xF4\x8F\xBF\xBF"}},
    {"an overlong start after its lead", piece - 2, "\xE0\x80\x80\n", {"", "\xE0\x80\x80"}},
    {"a surrogate start after its lead", piece - 2, "\xED\xA0\x80\n", {"", "\xED\xA0\x80"}},
    {"a start past the last code point", piece - 2, "\xF4\x90\x80\x80\n",
     {"", "\xF4\x90\x80\x80"}},
    {"an overlong lead stays", piece - 1, "\xC0\x80\n", {"\xC0", "\x80"}},
    {"the other overlong lead stays", piece - 1, "\xC1\xBF\n", {"\xC1", "\xBF"}},
    {"a lead past four bytes stays", piece - 1, "\xF5\x80\x80\x80\n", {"\xF5", "\x80\x80\x80"}},
    {"a byte that is never a lead stays", piece - 1, "\xFF" "z\n", {"\xFF", "z"}},
    {"continuations without a lead stay", piece - 3, "\x80\x80\x80" "z\n", {"\x80\x80\x80", "z"}},
    {"a lead four bytes back is too far", piece - 4, "\xF0\x80\x80\x80\x80" "z\n",
     {"\xF0\x80\x80\x80", "\x80" "z"}},
    {"a lead followed by plain text stays", piece - 2, "\xE2" "b" "c\n", {"\xE2" "b", "c"}},
    {"a base before its combining mark stays", piece - 1, "e\xCC\x81\n", {"e", "\xCC\x81"}},
    {"a combining mark cut moves alone", piece - 2, "e\xCC\x81\n", {"e", "\xCC\x81"}},
    {"a whole combining mark at the end", piece - 3, "e\xCC\x81z\n", {"e\xCC\x81", "z"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(AtThePieceEnd, FileViewerCutTest, ::testing::ValuesIn(cutCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.title); });

class FileViewerMissingFileTest : public ScratchDirTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(FileViewerMissingFileTest, ShowsTheChangelogNoticeWhateverTheName)
{
    ViewerProbe* viewer = openViewer(GetParam());
    EXPECT_FALSE(viewer->isValid);
    EXPECT_EQ(storedLines(*viewer), std::vector<std::string>{"Could not open CHANGE.log file"});
    EXPECT_EQ(viewer->limit.x, 0);
    EXPECT_EQ(viewer->limit.y, 1);
    for (ushort command : {cmOK, cmCancel, cmClose, cmQuit, cmValid})
        EXPECT_FALSE(viewer->valid(command)) << "command " << command;
    EXPECT_STREQ(viewer->fileName, GetParam());
    TObject::destroy(viewer);
}

INSTANTIATE_TEST_SUITE_P(Names, FileViewerMissingFileTest,
                         ::testing::Values("CHANGE.log", "missing.txt", "no/such/dir/file", "",
                                           static_cast<const char*>(nullptr)));

class FileViewerTest : public ScratchDirTest {};

TEST_F(FileViewerTest, ADirectoryCannotBeShown)
{
    std::filesystem::create_directory("CHANGE.log");
    ViewerProbe* viewer = openViewer("CHANGE.log");
    // Either the open fails or reading the directory fails at once; never a crash or garbage.
    if (viewer->isValid)
        EXPECT_EQ(viewer->fileLines->getCount(), 0);
    else
        EXPECT_EQ(storedLines(*viewer), std::vector<std::string>{"Could not open CHANGE.log file"});
    TObject::destroy(viewer);
}

TEST_F(FileViewerTest, KeepsACopyOfTheNameAndFollowsTheOwnersEdges)
{
    writeFileBytes("notes.txt", "text\n");
    std::string name = "notes.txt";
    ViewerProbe* viewer = openViewer(name.c_str());
    name.replace(0, name.size(), "XXXXXXXXX");
    EXPECT_STREQ(viewer->fileName, "notes.txt");
    EXPECT_EQ(viewer->growMode, gfGrowHiX | gfGrowHiY);
    TObject::destroy(viewer);
}

// A FIFO froze the changelog, a link to /dev/zero would never end: both show the notice at once.
TEST_F(FileViewerTest, SpecialFilesCannotBeOpened)
{
    expectEachHangingFile("CHANGE.log", [] {
        ViewerProbe* viewer = openViewer("CHANGE.log");
        bool refused =
            !viewer->isValid &&
            storedLines(*viewer) == std::vector<std::string>{"Could not open CHANGE.log file"};
        TObject::destroy(viewer);
        return refused;
    });
}

// A file of CR bytes adds no line however long it is: the reading stops at its byte limit.
TEST_F(FileViewerTest, ReadsNoMoreThanItsByteLimit)
{
    writeFileBytes("CHANGE.log", "first\n" + repeated('\r', 9 * 1024 * 1024) + "after the limit\n");
    ViewerProbe* viewer = openViewer("CHANGE.log");
    EXPECT_TRUE(viewer->isValid);
    EXPECT_EQ(storedLines(*viewer), std::vector<std::string>{"first"});
    TObject::destroy(viewer);
}

// The framework collection ends the program when it must grow past maxCollectionSize, so a
// longer file keeps its first maxCollectionSize - 1 lines and ends with a line that says how many
// more it holds. Those are counted, not stored: they do not count for the longest line either.
TEST_F(FileViewerTest, AFileLongerThanTheLimitEndsWithTheNumberOfLinesNotShown)
{
    std::vector<std::string> lines = numberedLines(maxCollectionSize + 10);
    for (size_t i = maxCollectionSize; i < lines.size(); i++)
        lines[i] = repeated('#', 200);
    writeFileBytes("big.txt", linesOfText(lines));

    ViewerProbe* viewer = openViewer("big.txt");
    EXPECT_TRUE(viewer->isValid);
    ASSERT_EQ(viewer->fileLines->getCount(), maxCollectionSize);
    EXPECT_EQ(viewer->limit.y, maxCollectionSize);
    EXPECT_STREQ(static_cast<const char*>(viewer->fileLines->at(maxCollectionSize - 2)),
                 ("line " + std::to_string(maxCollectionSize - 1)).c_str());
    const std::string notice = "... 11 more lines not shown";
    EXPECT_EQ(static_cast<const char*>(viewer->fileLines->at(maxCollectionSize - 1)), notice);
    EXPECT_EQ(viewer->limit.x, int(notice.size()));
    TObject::destroy(viewer);
}

struct OversizedCase {
    const char* what;
    std::string bytes;
    const char* lastLine;
};

void PrintTo(const OversizedCase& c, std::ostream* out)
{
    *out << c.what;
}

class FileViewerOversizedTest : public ScratchDirTest,
                                public ::testing::WithParamInterface<OversizedCase> {};

TEST_P(FileViewerOversizedTest, ShowsTheFirstLinesAndHowManyMore)
{
    const OversizedCase& c = GetParam();
    writeFileBytes("CHANGE.log", c.bytes);
    ViewerProbe* viewer = openViewer("CHANGE.log");
    ASSERT_EQ(viewer->fileLines->getCount(), maxCollectionSize);
    EXPECT_EQ(static_cast<const char*>(viewer->fileLines->at(maxCollectionSize - 1)),
              std::string(c.lastLine));
    TObject::destroy(viewer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, FileViewerOversizedTest,
    ::testing::Values(
        // The notice takes the last place, so at least two lines are missing when it shows.
        OversizedCase {"OneLineTooMany", linesOfText(numberedLines(maxCollectionSize + 1)),
                       "... 2 more lines not shown"},
        OversizedCase {"SixtyFiveThousandLines", linesOfText(numberedLines(65000)),
                       "... 48,621 more lines not shown"},
        // Pieces of a long physical line count as the lines they are shown as.
        OversizedCase {"LongLinesCountTheirPieces",
                       linesOfText(numberedLines(maxCollectionSize - 1)) + repeated('x', 2550) + "\n",
                       "... 10 more lines not shown"},
        // 40,000 lines of 255 bytes and a line feed, more than the viewer reads of a file: the
        // first 8 MiB hold 32,768 of them, and the rest is not counted.
        OversizedCase {"BeyondTheByteLimit",
                       linesOfText(std::vector<std::string>(40000, repeated('y', 255))),
                       "... at least 16,389 more lines not shown"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });
// clang-format on

TEST_F(FileViewerTest, AFileOfExactlyTheLimitIsStoredWhole)
{
    writeFileBytes("full.txt", linesOfText(numberedLines(maxCollectionSize)));
    ViewerProbe* viewer = openViewer("full.txt");
    EXPECT_EQ(viewer->fileLines->getCount(), maxCollectionSize);
    EXPECT_EQ(viewer->limit.y, maxCollectionSize);
    TObject::destroy(viewer);
}

} // namespace
