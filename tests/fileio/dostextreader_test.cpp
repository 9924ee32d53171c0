/*
 * Checks a text reader against real files written to a scratch directory: which bytes come out,
 * where reading ends and what the reader reports afterwards. Small helpers read a whole file by
 * lines or by single bytes, and tables of cases feed the parameterized tests, which write or make
 * the file first and then open it. Later tests cover refused files, the byte limit, the content
 * hash and a reader used for several files. Reading runs until getLine gives null or get gives
 * EOF, and only then are failed, truncated and contentHash asked.
 */
#include "fileio/dostextreader.h"

#include "support/casename.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

const char unusedByte = '\x7f';

// What one getLine call stored: the bytes before the NUL it appended. The buffer is pre-filled
// with a byte no case uses, so NUL bytes taken from the file stay visible.
std::string storedLine(const std::vector<char>& buffer)
{
    // The search runs from the back, since a search for the first NUL would cut a line that holds
    // NUL bytes itself. With size 16, "one\n" leaves 11 filler bytes, so end stops at 5 and the
    // result is the 4 bytes before the appended NUL. A buffer of nothing but filler gives an empty
    // string.
    size_t end = buffer.size();
    while (end > 0 && buffer[end - 1] == unusedByte)
        --end;
    return std::string(buffer.data(), end > 0 ? end - 1 : 0);
}

std::vector<std::string> readLines(const std::string& fileName, int size)
{
    DosTextReader reader;
    EXPECT_TRUE(reader.open(fileName.c_str()));
    std::vector<std::string> lines;
    // size is the whole buffer with room for the NUL, so a piece holds at most size - 1 bytes of
    // the file.
    std::vector<char> buffer(size_t(size), unusedByte);
    int length = -1;
    while (reader.getLine(buffer.data(), size, &length)) {
        lines.push_back(storedLine(buffer));
        // The length is compared with what the buffer holds, because strlen would stop early at a
        // NUL that came from the file.
        EXPECT_EQ(size_t(length), lines.back().size()) << "the length told of " << lines.back();
        // Without the refill, the rest of a longer line would stay behind a shorter one and be
        // taken for part of it.
        buffer.assign(size_t(size), unusedByte);
    }
    // A null from getLine ends the loop at the end of the file and on an error alike; this tells
    // the two apart.
    EXPECT_FALSE(reader.failed());
    return lines;
}

std::string readBytes(const std::string& fileName)
{
    DosTextReader reader;
    EXPECT_TRUE(reader.open(fileName.c_str()));
    std::string bytes;
    // c stays an int until it is compared: as a char, the byte 0xFF could not be told from EOF.
    for (int c = reader.get(); c != EOF; c = reader.get())
        bytes += char(c);
    return bytes;
}

// One row of the table: the raw bytes of the file, the buffer size given to getLine and the pieces
// expected in order. The strings are std::string so that rows with the s suffix can hold NUL
// bytes.
struct ReaderCase {
    const char* what;
    std::string file;
    int size;
    std::vector<std::string> lines;
};

void PrintTo(const ReaderCase& c, std::ostream* out)
{
    *out << c.what;
}

class DosTextReaderLines : public ScratchDirTest,
                           public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(DosTextReaderLines, ReadsLinesAsMsDosTextMode)
{
    const ReaderCase& c = GetParam();
    writeFileBytes("file.txt", c.file);
    EXPECT_EQ(readLines("file.txt", c.size), c.lines) << c.what;
}

// The rows with size 4 show how the cut works: "abc\nd\n" fills the three places with "abc", so
// the LF comes alone from the next call. In "a\rb\rc\rd\n" the dropped CRs take no place, and the
// first piece is still "abc".
const ReaderCase readerCases[] = {
    {"empty file", "", 16, {}},
    {"LF line ends", "one\ntwo\n", 16, {"one\n", "two\n"}},
    {"CR LF line ends", "one\r\ntwo\r\n", 16, {"one\n", "two\n"}},
    {"lone CR inside a line", "o\rne\r\n", 16, {"one\n"}},
    {"CR only", "\r\r\r", 16, {}},
    {"CR before CR LF", "a\r\r\nb", 16, {"a\n", "b"}},
    {"last line without line end", "one\ntwo", 16, {"one\n", "two"}},
    {"empty lines", "\n\r\n\n", 16, {"\n", "\n", "\n"}},
    {"Ctrl-Z inside a line", "one\nt\x1awo\nthree\n", 16, {"one\n", "t"}},
    {"Ctrl-Z first", "\x1aone\n", 16, {}},
    {"trailing Ctrl-Z of an old editor", "one\r\n\x1a", 16, {"one\n"}},
    {"CR before Ctrl-Z", "one\r\x1a\r\n", 16, {"one"}},
    {"NUL bytes are data", "a\0b|c\0\n\0\n"s, 16, {"a\0b|c\0\n"s, "\0\n"s}},
    {"line cut at size - 1", "abcdefghij\n", 4, {"abc", "def", "ghi", "j\n"}},
    {"LF alone after a full piece", "abc\nd\n", 4, {"abc", "\n", "d\n"}},
    {"CR does not count toward the size", "a\rb\rc\rd\n", 4, {"abc", "d\n"}},
    {"size 2 takes one byte", "ab\n", 2, {"a", "b", "\n"}},
};

// The test names are made from what alone, and Google Test wants them unique, so no two rows may
// share a text.
INSTANTIATE_TEST_SUITE_P(Table, DosTextReaderLines, ::testing::ValuesIn(readerCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

class DosTextReaderTest : public ScratchDirTest {};

TEST_F(DosTextReaderTest, GetDropsCrAndStopsAtCtrlZ)
{
    // The literal is split because "\x1ac" would be read as one hex escape, with the c as a digit.
    writeFileBytes("file.txt", "\0a\r\nb\x1a\x1a"s + "c");
    EXPECT_EQ(readBytes("file.txt"), "\0a\nb"s);
}

TEST_F(DosTextReaderTest, StaysAtEndAfterCtrlZ)
{
    writeFileBytes("file.txt", "a\x1a"s + "b\n");
    DosTextReader reader;
    ASSERT_TRUE(reader.open("file.txt"));
    EXPECT_EQ(reader.get(), 'a');
    EXPECT_EQ(reader.get(), EOF);
    // The second EOF shows that the end is kept: "b\n" still lies behind the Ctrl-Z, and neither
    // get nor getLine may go on to it.
    EXPECT_EQ(reader.get(), EOF);
    char line[8];
    EXPECT_EQ(reader.getLine(line, sizeof line), nullptr);
}

// Lines and CR LF pairs that straddle the reader's internal blocks must read like any other.
TEST_F(DosTextReaderTest, LongFileReadsWhole)
{
    std::string file;
    std::vector<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        // The changing tail of 0 to 36 bytes shifts the line ends, so they do not fall at one
        // regular distance. The longest line has under 50 bytes, far below the 1023 that would cut
        // it.
        std::string text = "entry " + std::to_string(i) + "|" + std::string(size_t(i % 37), 'x');
        file += text + "\r\n";
        expected.push_back(text + "\n");
    }
    writeFileBytes("file.txt", file);
    EXPECT_EQ(readLines("file.txt", 1024), expected);
}

TEST_F(DosTextReaderTest, VeryLongLineComesInPieces)
{
    std::string text(200000, 'y');
    writeFileBytes("file.txt", text + "\r\n");
    std::vector<std::string> lines = readLines("file.txt", 1024);
    ASSERT_EQ(lines.size(), 196u); // 195 pieces of 1023, then 515 bytes and the LF
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 1023u);
    EXPECT_EQ(lines.back(), std::string(200000 - 195 * 1023, 'y') + "\n");
}

TEST_F(DosTextReaderTest, MissingFileDoesNotOpen)
{
    DosTextReader reader;
    EXPECT_FALSE(reader.open("missing.txt"));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.get(), EOF);
    char line[8];
    EXPECT_EQ(reader.getLine(line, sizeof line), nullptr);
    // A file that did not open does not count as a failed read.
    EXPECT_FALSE(reader.failed());
}

// Files that would block the open (a FIFO without a writer), never end (/dev/zero) or fail every
// read (a directory) are refused at once, as unreadable.
struct SpecialFile {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing. Each makes
    // its file under the name "special".
    void (*make)();
    int error;
};
void PrintTo(const SpecialFile& c, std::ostream* os)
{
    *os << c.what;
}

class DosTextReaderSpecialFiles : public ScratchDirTest,
                                  public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(DosTextReaderSpecialFiles, AreRefused)
{
    GetParam().make();
    DosTextReader reader;
    // Cleared first, so that the value checked below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_FALSE(reader.open("special"));
    EXPECT_EQ(errno, GetParam().error);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.get(), EOF);
}

// The second row goes through a symbolic link, so the refusal has to depend on what the link leads
// to.
const SpecialFile specialFiles[] = {
    {"FIFO", [] { ASSERT_EQ(mkfifo("special", 0644), 0); }, ENODEV},
    {"link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "special"), 0); }, ENODEV},
    {"directory", [] { ASSERT_EQ(mkdir("special", 0755), 0); }, EISDIR},
};

INSTANTIATE_TEST_SUITE_P(Table, DosTextReaderSpecialFiles, ::testing::ValuesIn(specialFiles),
                         [](const auto& testInfo) { return caseName(testInfo.param.what); });

// The limit counts the file's bytes, CR and all; a file that fits exactly is not cut.
TEST_F(DosTextReaderTest, ReadsNoMoreThanTheByteLimit)
{
    struct Case {
        std::string file;
        long long limit;
        std::string data;
        bool truncated;
    };
    // With limit 5 the bytes a, b, CR, LF and c are read, and four remain once the CR is dropped.
    // Limit 8 is the exact size of the same file, so nothing is cut. Limit 0 gives no data at all,
    // yet counts as truncated because the file has bytes.
    for (const Case& c :
         {Case{"ab\r\ncd\r\n", 5, "ab\nc", true}, Case{"ab\r\ncd\r\n", 8, "ab\ncd\n", false},
          Case{std::string(200000, 'x'), 100000, std::string(100000, 'x'), true},
          Case{"abc", 0, "", true}}) {
        writeFileBytes("file.txt", c.file);
        DosTextReader reader;
        ASSERT_TRUE(reader.open("file.txt", c.limit));
        std::string bytes;
        for (int ch = reader.get(); ch != EOF; ch = reader.get())
            bytes += char(ch);
        EXPECT_EQ(bytes, c.data) << "limit " << c.limit;
        EXPECT_EQ(reader.truncated(), c.truncated) << "limit " << c.limit;
        EXPECT_FALSE(reader.failed());
    }
}

// The hash is of the bytes read, CR and all, or of none when it is not kept; the data is the
// same either way, for every file the reader opens.
TEST_F(DosTextReaderTest, KeepsTheContentHashOnlyWhenAsked)
{
    writeFileBytes("file.txt", "a\r\nb\n");
    writeFileBytes("same.txt", "a\r\nb\n");
    writeFileBytes("other.txt", "a\nb\n");
    auto readWhole = [](const char* name, bool keep, std::uint64_t& hash) {
        DosTextReader reader;
        reader.keepContentHash(keep);
        std::string data;
        // other.txt is opened first with the same reader, to show that the setting outlasts one
        // open. The data is cleared each time, so only the last file's is returned.
        for (const char* file : {"other.txt", name}) {
            EXPECT_TRUE(reader.open(file));
            data.clear();
            for (int c = reader.get(); c != EOF; c = reader.get())
                data += char(c);
        }
        hash = reader.contentHash();
        return data;
    };
    std::uint64_t kept = 0, same = 0, other = 0, notKept = 0;
    EXPECT_EQ(readWhole("file.txt", true, kept), "a\nb\n");
    readWhole("same.txt", true, same);
    readWhole("other.txt", true, other);
    EXPECT_EQ(readWhole("file.txt", false, notKept), "a\nb\n");
    EXPECT_EQ(kept, same);
    // Both files read as "a\nb\n" and differ just in the CR, so different hashes mean that the raw
    // bytes were hashed.
    EXPECT_NE(kept, other);
    EXPECT_EQ(notKept, DosTextReader().contentHash());
    EXPECT_NE(notKept, kept);
}

TEST_F(DosTextReaderTest, ReopenStartsAfresh)
{
    // The first file ends by Ctrl-Z, an end that the second open has to forget.
    writeFileBytes("first.txt", "x\x1a");
    writeFileBytes("second.txt", "y\n");
    DosTextReader reader;
    ASSERT_TRUE(reader.open("first.txt"));
    EXPECT_EQ(reader.get(), 'x');
    EXPECT_EQ(reader.get(), EOF);
    ASSERT_TRUE(reader.open("second.txt"));
    EXPECT_EQ(reader.get(), 'y');
    reader.close();
    // The LF of second.txt is still unread here, so this EOF comes from close and not from the end
    // of the file.
    EXPECT_EQ(reader.get(), EOF);
}

} // namespace
