/*
 * Runs CatalogueCheck over catalogues written into a scratch directory and compares its findings,
 * word for word and in order, with what the launcher would make of the same bytes. Three tables
 * carry most of the cases: plain findings, NUL bytes set against what CatalogueReader loads, and
 * the grouped report that reportLines builds. Single tests after them cover the limits on hotkeys
 * and entries, where relative names start from, the UTF-8 setting, how often a name is statted,
 * and unreadable files. Each check is built first and run afterwards, and where run() should
 * succeed the test asserts that before it looks at findings().
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "catalogue/cataloguereader.h"
#include "check/cataloguecheck.h"
#include "check/findingreport.h"
#include "support/casename.h"
#include "support/fileutil.h"
#include "support/scratchdir.h"

namespace {

using namespace std::string_literals;

// Findings as "line: message", so that a failure shows them all.
std::vector<std::string> described(const std::vector<CheckFinding>& findings)
{
    // Keeps the order of the findings, so a comparison with an expected list also fixes the order
    // in which the check tells them.
    std::vector<std::string> lines;
    lines.reserve(findings.size());
    for (const CheckFinding& f : findings)
        lines.push_back(std::to_string(f.lineNumber) + ": " + f.message);
    return lines;
}

// One row of the first table. The expected list is the whole outcome, so an empty one demands that
// nothing at all is reported. The row with 1017 "x" shows the limit from below: with the 6
// characters of "|tool|" the line has 1023, line end not counted, which is one read and therefore
// no finding.
struct CheckCase {
    // Also becomes the test's name through caseName, which keeps only letters and digits, so two
    // labels of a table must differ in those.
    const char* label;
    // A std::string, so that it can hold NUL bytes; rows that do need the s suffix on their
    // literals, as a plain literal would end at the first NUL. Where a hex escape is followed by a
    // character that is itself a hex digit, the literal is split, as in "\x1a" "B|nosuch|": in one
    // piece the B would become part of the escape.
    std::string catalogue;
    std::vector<std::string> expected;
};

// Lets gtest name a failing row by its label; without it gtest would print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << c.label;
}

// A scratch directory with a catalogue and an executable "tool" in bin/, which is the PATH.
class CatalogueScratchTest : public ScratchDirTest {
protected:
    void SetUp() override
    {
        // Has to come first: it enters the fresh directory, and every name below is relative to
        // it.
        ScratchDirTest::SetUp();
        ASSERT_EQ(mkdir("bin", 0755), 0);
        ASSERT_EQ(mkdir("games", 0755), 0);
        writeFileBytes("bin/tool", "#!/bin/sh\n");
        ASSERT_EQ(chmod("bin/tool", 0755), 0);
        // Reached in two ways by the table: as "./play" with the path "games", and as "games/play"
        // with no path. "./play" with no path finds nothing in the scratch directory and is
        // reported.
        writeFileBytes("games/play", "#!/bin/sh\n");
        ASSERT_EQ(chmod("games/play", 0755), 0);
        // Gets no chmod, so a PATH search that went by the name alone would accept it; the table
        // expects "not-executable" to be told as not on the PATH.
        writeFileBytes("bin/not-executable", "");
    }

    // The PATH is bin/, and names are shown as UTF-8.
    CheckSettings settings() const
    {
        CheckSettings chosen;
        // A single directory of the test's own keeps the results independent of the machine's
        // PATH, and lets the test that counts stats expect exactly one lookup for a bare program
        // name.
        chosen.searchPath = scratchDir() + "/bin";
        chosen.utf8 = true;
        return chosen;
    }

    // Writes the file and builds the check but does not run it, so that the test itself can assert
    // the result of run(). Tests that need other settings or another place for the file build
    // their own check instead.
    CatalogueCheck checkOf(const std::string& text)
    {
        writeFileBytes("launcher.cfg", text);
        return CatalogueCheck("launcher.cfg", settings());
    }
};

// Serves the table and also the TEST_F tests further down. Those have no parameter, so they must
// not call GetParam().
class CatalogueCheckTest : public CatalogueScratchTest,
                           public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CatalogueCheckTest, ReportsWhatTheLauncherWouldSkipOrCouldNotStart)
{
    const CheckCase& c = GetParam();
    CatalogueCheck check = checkOf(c.catalogue);
    ASSERT_TRUE(check.run());
    // Compares complete lists, so a finding too many fails just like a missing one.
    EXPECT_EQ(described(check.findings()), c.expected);
}

// Longer than one read of 1023 characters. In "longName|tool|" the first piece is 1023 "n" without
// a separator, which gives the "skipped" finding, and the second is the remaining 77 "n" followed
// by "|tool|", which has both separators.
const std::string longName(1100, 'n');
// Concerns the file as a whole and so carries line number 0, yet it comes after the findings on
// single lines.
const std::string noEntries = "0: no entries: the launcher shows only \"<empty>\"";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueCheckTest,
    ::testing::Values(
        CheckCase {"a clean catalogue with header, comment and blank lines",
                   "# Zentravox Launcher Configuration\r\n# c\r\n\r\nA|tool|\r\n"
                   "B|LESSSECURE=1 tool -x|games\r\nC|./play; read reply|games\r\n"
                   "D|cd /tmp && tool|/\r\nE|\"quoted\" x|\r\n",
                   {}},
        CheckCase {"skipped lines, with the line numbers of the file",
                   "A|tool|\r\nno separator\r\n\r\nB|tool\r\n #not a comment|tool|\r\n",
                   {"2: skipped: fewer than two \"|\"", "4: skipped: fewer than two \"|\""}},
        CheckCase {"empty name and empty command",
                   "|tool|\nA||\n",
                   {"1: the entry has an empty name", "2: the entry has an empty command"}},
        CheckCase {"lines longer than one read, told once each",
                   longName + "|tool|\r\n# " + std::string(3000, 'c') + "\r\nZ|tool|\r\n",
                   {"1: skipped: fewer than two \"|\"",
                    "1: longer than 1023 characters: the launcher reads it in pieces, each taken "
                    "as a line of its own",
                    "2: longer than 1023 characters: the launcher reads it in pieces, each taken "
                    "as a line of its own"}},
        CheckCase {"a line of exactly one read is whole", std::string(1017, 'x') + "|tool|\r\n",
                   {}},
        CheckCase {"working directories that do not exist, absolute and relative",
                   "A|tool|/no/such/place\r\nB|tool|nowhere\r\nC|tool|bin/tool\r\n",
                   {"1: the working directory \"/no/such/place\" does not exist",
                    "2: the working directory \"nowhere\" does not exist",
                    "3: the working directory \"bin/tool\" does not exist"}},
        CheckCase {"programs that are not found",
                   "A|nosuch --x|\r\nB|X=1 nosuch|\r\nC|./play|\r\nD|not-executable|\r\n"
                   "E|games/play|\r\n",
                   {"1: the command's program \"nosuch\" is not on the PATH",
                    "2: the command's program \"nosuch\" is not on the PATH",
                    "3: the command's program \"./play\" cannot be run",
                    "4: the command's program \"not-executable\" is not on the PATH"}},
        CheckCase {"duplicate names",
                   "A|tool|\r\nB|tool|\r\nA|tool|\r\nA|tool|\r\na|tool|\r\n",
                   {"3: the name \"A\" is also the name of the entry on line 1",
                    "4: the name \"A\" is also the name of the entry on line 1"}},
        CheckCase {"a NUL byte ends the line's text, not the line",
                   "A|tool\0|x\r\nB|tool|\r\nno separator\r\nC|tool|\0\r\n"s
                   + std::string(1023, 'x') + "\0\r\nlast\r\n"s,
                   {"1: holds a NUL byte: the launcher ignores the rest of the line",
                    "1: skipped: fewer than two \"|\"", "3: skipped: fewer than two \"|\"",
                    "4: holds a NUL byte: the launcher ignores the rest of the line",
                    // Its second piece is empty to the launcher, so the cut changes nothing.
                    "5: skipped: fewer than two \"|\"",
                    "5: holds a NUL byte: the launcher ignores the rest of the line",
                    "6: skipped: fewer than two \"|\""}},
        CheckCase {"the data ends at a Ctrl-Z", "A|tool|\r\n\x1a" "B|nosuch|\r\n", {}},
        CheckCase {"no entries at all, the launcher shows only <empty>", "", {noEntries}},
        CheckCase {"only comments, blank and skipped lines", "# header\r\n\r\nbroken\r\n",
                   {"3: skipped: fewer than two \"|\"", noEntries}},
        CheckCase {"a byte-order mark hides the first comment",
                   "\xEF\xBB\xBF# header\r\nA|tool|\r\n",
                   {"1: begins with a byte-order mark, which the launcher takes for part of the "
                    "line: a comment there is none, and an entry's name begins with it",
                    "1: skipped: fewer than two \"|\""}},
        CheckCase {"a byte-order mark starts the first entry's name", "\xEF\xBB\xBF" "A|tool|\r\n",
                   {"1: begins with a byte-order mark, which the launcher takes for part of the "
                    "line: a comment there is none, and an entry's name begins with it"}},
        CheckCase {"the same bytes later on are a character like any other",
                   "A|tool|\r\n\xEF\xBB\xBF" "B|tool|\r\n", {}},
        // Each expected finding is one message, some of them split over two lines.
        // NOLINTBEGIN(bugprone-suspicious-missing-comma)
        CheckCase {"bytes that are not UTF-8 in the fields of entries",
                   "Caf\xE9|tool|\r\nCaf\xC3\xA9|tool|\r\nX|tool \xFF|\r\nY|tool|d\xC0\xAF\r\n"
                   "Z\xED\xA0\x80|tool \xC3|\xF4\x90\x80\x80\r\n# caf\xE9\r\n",
                   {"1: bytes that are not UTF-8 in the name: the launcher shows each as a "
                    "character of code page 437",
                    "3: bytes that are not UTF-8 in the command: the launcher shows each as a "
                    "character of code page 437",
                    "4: bytes that are not UTF-8 in the path: the launcher shows each as a "
                    "character of code page 437",
                    "4: the working directory \"d\xC0\xAF\" does not exist",
                    "5: bytes that are not UTF-8 in the name: the launcher shows each as a "
                    "character of code page 437",
                    "5: bytes that are not UTF-8 in the command: the launcher shows each as a "
                    "character of code page 437",
                    "5: bytes that are not UTF-8 in the path: the launcher shows each as a "
                    "character of code page 437",
                    "5: the working directory \"\xF4\x90\x80\x80\" does not exist"}}),
    // NOLINTEND(bugprone-suspicious-missing-comma)
    [](const ::testing::TestParamInfo<CheckCase>& testInfo) {
        // gtest accepts only letters, digits and underscores in these names and needs them to be
        // unique within the table, so the label cannot be used as it stands.
        return caseName(testInfo.param.label);
    });
// clang-format on

// What the check says of a NUL byte, against what the launcher's own reader makes of the file.
struct NulCase {
    const char* label;
    std::string catalogue;
    // Only the findings about NUL bytes. A row may cause others, such as the one for a long line,
    // and these are not listed here.
    std::vector<std::string> nulFindings;
    // In file order, and taken from the reader rather than from the check, so that the wording of
    // a finding is held against what is really loaded.
    std::vector<std::string> namesLoaded;
};

void PrintTo(const NulCase& c, std::ostream* out)
{
    *out << c.label;
}

class NulByteTest : public CatalogueScratchTest, public ::testing::WithParamInterface<NulCase> {};

// Picks out both kinds of NUL finding and drops the rest, keeping their order, so that the rows
// need not repeat what the first table already covers.
std::vector<std::string> nulFindingsOf(const std::vector<CheckFinding>& findings)
{
    std::vector<CheckFinding> nul;
    for (const CheckFinding& f : findings)
        if (f.kind == CheckFinding::NulByte || f.kind == CheckFinding::NulByteCut)
            nul.push_back(f);
    return described(nul);
}

// The names of the entries the launcher takes from the file, read as it reads them.
std::vector<std::string> namesTheLauncherLoads(const char* fileName)
{
    std::vector<std::string> names;
    CatalogueReader reader;
    // EXPECT_TRUE because ASSERT_TRUE returns without a value and so cannot be used in a function
    // that returns one.
    EXPECT_TRUE(reader.open(fileName));
    // Filled anew by each call of next(); the vector holds a string of its own for each name, so
    // the names outlast it.
    CatalogueLine line;
    while (reader.next(line))
        if (line.kind == CatalogueLine::Entry)
            names.emplace_back(line.name);
    return names;
}

TEST_P(NulByteTest, TellsWhatTheLauncherMakesOfTheRestOfTheLine)
{
    const NulCase& c = GetParam();
    CatalogueCheck check = checkOf(c.catalogue);
    ASSERT_TRUE(check.run());
    EXPECT_EQ(nulFindingsOf(check.findings()), c.nulFindings);
    // Reads the same launcher.cfg that checkOf wrote above. In the row that ends in "B" and a NUL,
    // the separators stand behind the NUL and are lost, so B is no entry and only A is loaded.
    EXPECT_EQ(namesTheLauncherLoads("launcher.cfg"), c.namesLoaded);
}

// Expected when the NUL stands in the last piece of its line, a short line being its own last
// piece: in "A|tool|\0B|tool|" the entry A is kept and B is never seen.
const std::string restIgnored = "holds a NUL byte: the launcher ignores the rest of the line";
// Expected when more of the line follows the piece with the NUL. With "A|tool|" and a NUL padded
// to 1023 characters and then "B|tool|", the padding is lost but B starts a new read and is
// loaded, so A and B both appear.
const std::string restReadOn =
    "holds a NUL byte: the launcher ignores what follows it up to the end of its piece of 1023 "
    "characters, and takes the rest of the line as a line of its own";
// A read of 1023 characters that begins with text and is filled up with padding.
std::string piece(const std::string& text, char padding)
{
    // "A|tool|\0"s has 8 characters and gets 1015 of padding, so whatever is appended next starts
    // a new read. The text must not be longer than 1023 characters, as the unsigned subtraction
    // would wrap round.
    return text + std::string(1023 - text.size(), padding);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogues, NulByteTest,
    ::testing::Values(
        NulCase {"in a short line, the rest of the line is lost",
                 "A|tool|\0B|tool|\r\nC|tool|\r\n"s,
                 {"1: " + restIgnored}, {"A", "C"}},
        NulCase {"in the first piece of a long line, its tail is an entry",
                 piece("A|tool|\0"s, 'x') + "B|tool|\r\nC|tool|\r\n",
                 {"1: " + restReadOn}, {"A", "B", "C"}},
        NulCase {"in the last piece of a long line, the rest of the line is lost",
                 piece("", 'n') + "\0B|tool|\r\nC|tool|\r\n"s,
                 {"1: " + restIgnored}, {"C"}},
        NulCase {"in a long line at the end of the file without a line end",
                 "A|tool|\r\n" + piece("", 'n') + "B\0|tool|"s,
                 {"2: " + restIgnored}, {"A"}},
        NulCase {"in two pieces of one line, each told as what it does",
                 piece("A|tool|\0"s, 'x') + piece("B|tool|\0"s, 'y') + "C|tool|\0D|tool|\r\n"s,
                 {"1: " + restReadOn, "1: " + restReadOn, "1: " + restIgnored},
                 {"A", "B", "C"}}),
    [](const ::testing::TestParamInfo<NulCase>& testInfo) {
        return caseName(testInfo.param.label);
    });
// clang-format on

// The report of a catalogue, as zentravox-check prints it: findings of a kind grouped, each
// group true to every line it names.
struct ReportCase {
    const char* label;
    std::string catalogue;
    std::vector<std::string> report;
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << c.label;
}

class CatalogueReportTest : public CatalogueScratchTest,
                            public ::testing::WithParamInterface<ReportCase> {};

TEST_P(CatalogueReportTest, GroupsOnlyWhatIsAlikeAndNamesEachLineOnce)
{
    CatalogueCheck check = checkOf(GetParam().catalogue);
    ASSERT_TRUE(check.run());
    EXPECT_EQ(reportLines("launcher.cfg", check.findings()), GetParam().report);
}

// The line is the first of its group; the others of the group, if there are any, are named by the
// ending passed in more.
std::string notUtf8In(int line, const std::string& field, const std::string& more = "")
{
    return "launcher.cfg:" + std::to_string(line) + ": bytes that are not UTF-8 in " + field +
           ": the launcher shows each as a character of code page 437" + more;
}

const std::string readInPieces = "launcher.cfg:1: longer than 1023 characters: the launcher "
                                 "reads it in pieces, each taken as a line of its own";

// A read of 1023 characters that holds an entry whose name begins with nameStart.
std::string entryPiece(const std::string& nameStart)
{
    const std::string command = "|tool|";
    return nameStart + std::string(1023 - nameStart.size() - command.size(), 'n') + command;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueReportTest,
    ::testing::Values(
        ReportCase {"each field not UTF-8 is named on its own line",
                    "A\xE9|tool|\r\nB|tool \xE9|\r\nC|tool|games\xE9\r\nD\xE9|tool|\r\n",
                    {notUtf8In(1, "the name", " (and 1 more like it, on line 4)"),
                     notUtf8In(2, "the command"), notUtf8In(3, "the path"),
                     "launcher.cfg:3: the working directory \"games\xE9\" does not exist"}},
        ReportCase {"fields of one line, each in its group",
                    "A\xE9|tool \xE9|\r\nB|tool \xE9|\r\n",
                    {notUtf8In(1, "the name"),
                     notUtf8In(1, "the command", " (and 1 more like it, on line 2)")}},
        ReportCase {"a long line with the same finding in each piece is named once",
                    entryPiece("A\xE9") + entryPiece("B\xE9") + "C\xE9|tool|\r\n"
                    "D\xE9|tool|\r\n",
                    {notUtf8In(1, "the name", " (and 1 more like it, on line 2)"),
                     readInPieces}},
        ReportCase {"NUL bytes in many pieces of a line, told once for each thing they do",
                    piece("A|tool|\0"s, 'a') + piece("B|tool|\0"s, 'b') +
                    piece("C|tool|\0"s, 'c') + "D\0\r\n"s,
                    {"launcher.cfg:1: " + restReadOn, readInPieces,
                     "launcher.cfg:1: " + restIgnored}}),
    [](const ::testing::TestParamInfo<ReportCase>& testInfo) {
        return caseName(testInfo.param.label);
    });
// clang-format on

TEST_F(CatalogueCheckTest, EntriesBeyondTheHotkeysAreToldOneByOne)
{
    // Two entries more than there are hotkeys, to show that each is told separately before any
    // grouping.
    std::string text;
    for (int i = 0; i < 38; i++)
        text += "Entry " + std::to_string(i) + "|tool|\r\n";
    CatalogueCheck check = checkOf("# header\r\n" + text);
    ASSERT_TRUE(check.run());
    EXPECT_EQ(described(check.findings()),
              (std::vector<std::string>{
                  "38: entry 37 has no hotkey (only the first 36 have one): it starts only with "
                  "the arrow keys and Enter",
                  "39: entry 38 has no hotkey (only the first 36 have one): it starts only with "
                  "the arrow keys and Enter"}));
}

TEST_F(CatalogueCheckTest, EntriesBeyondTheCatalogueAreNotLoaded)
{
    std::string text;
    // Two entries more than the catalogue holds. There is no header here, so entry and line
    // numbers are the same.
    for (int i = 0; i < 20482; i++)
        text += "E" + std::to_string(i) + "|tool|\n";
    CatalogueCheck check = checkOf(text);
    ASSERT_TRUE(check.run());
    std::vector<std::string> findings = described(check.findings());
    // Entries 37 to 20480 lack a hotkey, which makes 20444 findings, and the last two are not
    // loaded: 20446 together. An entry that is not loaded is thus not also told to lack a hotkey.
    // The assertion stops the test on any other size, since the lines below count back from the
    // end.
    ASSERT_EQ(findings.size(), std::size_t(20482 - 36));
    // A result of 0 means that the finding begins with this text; the test above checks the full
    // wording.
    EXPECT_EQ(findings[findings.size() - 3].find("20480: entry 20480 has no hotkey"), 0u);
    EXPECT_EQ(findings[findings.size() - 2],
              "20481: not loaded: the catalogue holds at most 20480 entries");
    EXPECT_EQ(findings.back(), "20482: not loaded: the catalogue holds at most 20480 entries");
}

// Relative directories and programs are those of the directory that holds the catalogue, where
// the launcher runs, not of the directory the check runs in.
TEST_F(CatalogueCheckTest, RelativeNamesAreTakenFromTheCataloguesDirectory)
{
    ASSERT_EQ(mkdir("kiosk", 0755), 0);
    ASSERT_EQ(mkdir("kiosk/games", 0755), 0);
    writeFileBytes("kiosk/launcher.cfg", "A|tool|games\r\nB|tool|bin\r\n");
    CatalogueCheck check("kiosk/launcher.cfg", settings());
    ASSERT_TRUE(check.run());
    EXPECT_EQ(described(check.findings()),
              std::vector<std::string>{"2: the working directory \"bin\" does not exist"});
}

// A deployment step checks a temporary copy of the catalogue: the directory it will run in is
// given, and relative names are taken from there instead.
TEST_F(CatalogueCheckTest, RelativeNamesAreTakenFromTheBaseWhenOneIsGiven)
{
    // Three directories could be the starting point, and the one expected finding tells them
    // apart. From staging, which holds nothing but the file, "games" and "games/play" would be
    // missing too; from the current directory "bin" would exist and nothing would be reported;
    // only from kiosk is "bin" alone missing.
    ASSERT_EQ(mkdir("kiosk", 0755), 0);
    ASSERT_EQ(mkdir("kiosk/games", 0755), 0);
    writeFileBytes("kiosk/games/play", "#!/bin/sh\n");
    ASSERT_EQ(chmod("kiosk/games/play", 0755), 0);
    ASSERT_EQ(mkdir("staging", 0755), 0);
    writeFileBytes("staging/launcher.cfg",
                   "A|tool|games\r\nB|./play|games\r\nC|tool|\r\nD|games/play|\r\nE|tool|bin\r\n");
    CheckSettings chosen = settings();
    // Itself a relative name, taken from the directory the check runs in and not from the one that
    // holds the catalogue.
    chosen.baseDirectory = "kiosk";
    CatalogueCheck check("staging/launcher.cfg", chosen);
    ASSERT_TRUE(check.run());
    EXPECT_EQ(described(check.findings()),
              std::vector<std::string>{"5: the working directory \"bin\" does not exist"});
}

TEST_F(CatalogueCheckTest, BytesThatAreNotUtf8PassWhereNamesAreNotShownAsUtf8)
{
    // The same entry is reported in the first table, where utf8 is true, so the setting alone
    // makes the difference. The check is built by hand because checkOf always uses settings()
    // unchanged.
    writeFileBytes("launcher.cfg", "Caf\xE9|tool|\r\n");
    CheckSettings chosen = settings();
    chosen.utf8 = false;
    CatalogueCheck check("launcher.cfg", chosen);
    ASSERT_TRUE(check.run());
    EXPECT_EQ(described(check.findings()), std::vector<std::string>{});
}

// Thousands of entries name a few directories and programs: each name is looked at once.
TEST_F(CatalogueCheckTest, EachDirectoryAndProgramIsStattedOnce)
{
    std::string text;
    // Gives 3000 lines. The arguments of "tool" differ from entry to entry, so remembering results
    // by the whole command would not be enough: it has to be done by program.
    for (int i = 0; i < 1000; i++)
        text += "A" + std::to_string(i) + "|tool -n " + std::to_string(i) + "|games\r\n" + "B" +
                std::to_string(i) + "|./play|/no/such\r\n" + "C" + std::to_string(i) +
                "|nosuch|\r\n";
    writeFileBytes("launcher.cfg", text);
    std::map<std::string, int> statted;
    CheckSettings chosen = settings();
    // Counts each name and then calls the real stat, so the findings stay true to the disk. It
    // refers to the map, which therefore has to outlive the check; declaring it earlier ensures
    // that.
    chosen.statFunction = [&statted](const char* name, struct stat* status) {
        ++statted[name];
        return ::stat(name, status);
    };
    CatalogueCheck check("launcher.cfg", chosen);
    ASSERT_TRUE(check.run());
    // Names appear as they are passed to stat: "games" is joined to the catalogue's directory ".",
    // and "./play" to its entry's path. Three of the five do not exist and are still counted once,
    // so failed lookups have to be remembered like successful ones.
    EXPECT_EQ(statted, (std::map<std::string, int>{{"./games", 1},
                                                   {scratchDir() + "/bin/tool", 1},
                                                   {"/no/such", 1},
                                                   {"/no/such/./play", 1},
                                                   {scratchDir() + "/bin/nosuch", 1}}));
}

TEST_F(CatalogueCheckTest, AFileThatCannotBeReadSaysWhy)
{
    CatalogueCheck missing("missing.cfg", CheckSettings());
    EXPECT_FALSE(missing.run());
    EXPECT_EQ(missing.errorNumber(), ENOENT);
    ASSERT_EQ(mkdir("adirectory", 0755), 0);
    CatalogueCheck directory("adirectory", CheckSettings());
    EXPECT_FALSE(directory.run());
    // Which error it is stays open; there only has to be one. On Linux a directory can be opened
    // for reading and fails only when it is read, so a check that looked at the opening alone
    // would take it for an empty catalogue.
    EXPECT_NE(directory.errorNumber(), 0);
}

} // namespace
