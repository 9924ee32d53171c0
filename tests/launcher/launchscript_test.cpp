#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/programentry.h"
#include "launcher/launchscript.h"
#include "launcher/launcherharness.h"
#include "support/casename.h"
#include "support/lockeddirectory.h"

namespace {

// path and command may be null, which the cases use beside the empty string; expected holds the
// whole file, line ends included.
struct ScriptCase {
    const char* label;
    const char* path;
    const char* command;
    std::string expected;
};

// GoogleTest prints a failing parameter through this operator, which it finds only because it sits
// in the same namespace as ScriptCase.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c)
{
    return out << c.label;
}

// Null pointers go to the setters as they are, so the cases "with no path" and "with no command"
// reach the writer through the entry. The name is the same for all cases, and no case adds it to
// its expected text.
ProgramEntry entryWith(const char* path, const char* command)
{
    ProgramEntry entry;
    entry.setName("Some program");
    entry.setPath(path);
    entry.setCommand(command);
    return entry;
}

class LaunchScriptBytes : public ExitGuardedDirTest,
                          public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(LaunchScriptBytes, AreTheFixedLinesAroundPathAndCommand)
{
    const ScriptCase& c = GetParam();
    ASSERT_TRUE(writeLaunchScript("go.bat", entryWith(c.path, c.command)));
    EXPECT_EQ(readFileBytes("go.bat"), c.expected);
}

// A longer old script must not leave anything behind after the new one.
TEST_P(LaunchScriptBytes, ReplaceAnOlderLongerScriptCompletely)
{
    const ScriptCase& c = GetParam();
    // The old file is 4002 bytes. The longest case needs 1043 besides the head: 8 for the cd line,
    // 1025 for the command with its line end and 10 for the last line.
    writeFileBytes("go.bat", std::string(4000, 'x') + "\r\n");
    ASSERT_TRUE(writeLaunchScript("go.bat", entryWith(c.path, c.command)));
    EXPECT_EQ(readFileBytes("go.bat"), c.expected);
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"go.bat"});
}

const std::string scriptHead = launchScriptHead;
// Its case keeps only the pointer from c_str(), so this string must outlive the tests; a temporary
// would leave the pointer dangling.
const std::string longestCommand(1023, 'c');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, LaunchScriptBytes,
    ::testing::Values(
        ScriptCase {"with a path", "C:\\GAMES\\X", "X.EXE",
                    scriptHead + "cd C:\\GAMES\\X\r\nX.EXE\r\ncd %_CD%\r\n"},
        ScriptCase {"with an empty path", "", "X.EXE", scriptHead + "X.EXE\r\ncd %_CD%\r\n"},
        ScriptCase {"with no path", nullptr, "X.EXE", scriptHead + "X.EXE\r\ncd %_CD%\r\n"},
        ScriptCase {"with blanks and percent signs", "D:\\My Games\\100% Fun ",
                    " play %1 --level=50%  now ",
                    scriptHead + "cd D:\\My Games\\100% Fun \r\n play %1 --level=50%  now \r\ncd %_CD%\r\n"},
        ScriptCase {"with format characters", "%s%d%n", "echo %s %n %%",
                    scriptHead + "cd %s%d%n\r\necho %s %n %%\r\ncd %_CD%\r\n"},
        ScriptCase {"with an empty command", "C:\\", "", scriptHead + "cd C:\\\r\n\r\ncd %_CD%\r\n"},
        ScriptCase {"with no command", "C:\\", nullptr, scriptHead + "cd C:\\\r\n\r\ncd %_CD%\r\n"},
        ScriptCase {"with a command of the longest kind", "C:\\", longestCommand.c_str(),
                    scriptHead + "cd C:\\\r\n" + longestCommand + "\r\ncd %_CD%\r\n"}));
// clang-format on

// go.bat as the kiosk loop reads it back: its own reading function, taken out of
// scripts/kiosk.sh, finds path and command exactly as the entry holds them, whatever they hold.
struct ReadBackCase {
    const char* label;
    std::string path; // "(none)" for an entry without one
    std::string command;
    std::string pathReadBack;
};

void PrintTo(const ReadBackCase& c, std::ostream* out)
{
    *out << c.label;
}

const std::string noPath = "(none)";

// Runs the loop's read_launch_script on go.bat in the current directory, with only its own
// definitions: it leaves what it found in path.out and command.out, or exits with status 3.
const char* const loopReader =
    "eval \"$(awk '/^(script_line|read_launch_script)\\(\\) \\{$/ { inside = 1 }\n"
    "             inside || /^(cr|launch_script_[a-z_]+)=/ { print }\n"
    "             /^\\}$/ { inside = 0 }' \"$1\")\"\n"
    "read_launch_script || exit 3\n"
    "printf '%s' \"$launch_path\" > path.out\n"
    "printf '%s' \"$launch_command\" > command.out\n";

class LaunchScriptReadBack : public ExitGuardedDirTest,
                             public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(LaunchScriptReadBack, GivesTheKioskLoopPathAndCommandExactly)
{
    const ReadBackCase& c = GetParam();
    ProgramEntry entry = entryWith(c.path == noPath ? nullptr : c.path.c_str(), c.command.c_str());
    ASSERT_TRUE(writeLaunchScript("go.bat", entry));
    writeFileBytes("reader.sh", loopReader);
    const std::string run = "sh reader.sh '" ZX_SOURCE_DIR "/scripts/kiosk.sh'";
    ASSERT_EQ(std::system(run.c_str()), 0) << "the loop took go.bat for no launch script";
    EXPECT_EQ(readFileBytes("path.out"), c.pathReadBack);
    EXPECT_EQ(readFileBytes("command.out"), c.command);
}

const std::string longestPath(1023, 'p');
const std::string longestLine = "echo " + std::string(1018, 'x');

const ReadBackCase readBackCases[] = {
    {"a path and a command", "C:\\GAMES\\X", "X.EXE", "C:\\GAMES\\X"},
    {"no path", noPath, "X.EXE", "."},
    {"an empty path", "", "X.EXE", "."},
    {"an empty command", "C:\\", "", "C:\\"},
    {"no path and an empty command", noPath, "", "."},
    {"blanks at both ends", "  My Games  ", "  play  now  ", "  My Games  "},
    {"tabs", "\tdir\t", "\techo\tx\t", "\tdir\t"},
    {"quotes", "it's \"here\"", "echo 'a' \"b\" '", "it's \"here\""},
    {"percent signs", "100% fun %_CD%", "echo %1 %_CD% %%", "100% fun %_CD%"},
    {"dollars", "$HOME/${x}", "echo $HOME ${PATH} $(id) $", "$HOME/${x}"},
    {"backticks", "`id`", "echo `date` `", "`id`"},
    {"backslashes", "a\\b\\", "printf '\\n\\t\\\\'", "a\\b\\"},
    {"glob characters", "*", "ls ? [a] *", "*"},
    {"a command starting with a dash", noPath, "-record x", "."},
    {"a directory named dash", "-", "-record x", "-"},
    {"a directory named double dash", "--", "--", "--"},
    {"a command that is a cd", noPath, "cd /tmp", "."},
    {"a path that starts with cd", "cd x", "cd %_CD%", "cd x"},
    {"UTF-8", "Ünïcødé/日本", "echo café ✓ 🎉", "Ünïcødé/日本"},
    {"the longest path and command", longestPath, longestLine, longestPath},
};

INSTANTIATE_TEST_SUITE_P(Entries, LaunchScriptReadBack, ::testing::ValuesIn(readBackCases),
                         [](const auto& testInfo) { return caseName(testInfo.param.label); });

// A script that cannot be written completely must leave the directory as it was: the old
// go.bat untouched (or none), and no temporary file.
class LaunchScriptFailure : public ExitGuardedDirTest {
protected:
    const std::string oldScript = "@echo off\r\nOLD.EXE\r\n";
};

TEST_F(LaunchScriptFailure, InAMissingDirectoryCreatesNothing)
{
    // Neither the script nor the directory "missing" may be created on the way to the failure.
    EXPECT_FALSE(writeLaunchScript("missing/go.bat", entryWith("C:\\", "X.EXE")));
    EXPECT_TRUE(directoryEntries(".").empty());
}

// A directory in the script's place: everything is written, and only the final step fails.
TEST_F(LaunchScriptFailure, OverADirectoryLeavesNoTemporaryFile)
{
    ASSERT_EQ(mkdir("go.bat", 0755), 0);
    EXPECT_FALSE(writeLaunchScript("go.bat", entryWith("C:\\", "X.EXE")));
    // The one entry is the directory made above; a forgotten temporary file would be a second.
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"go.bat"});
}

TEST_F(LaunchScriptFailure, AfterAWriteErrorKeepsTheOldScript)
{
    writeFileBytes("go.bat", oldScript);
    // The limit is set in a child so that it ends with the child and does not hit later tests. The
    // exit status carries the answer: 77 for no limit, 1 for a write that claimed success, 0 for
    // one that was refused.
    int status = runInChild([] {
        // Even without the head the script takes 32 bytes (15 for the cd line, 7 for the command,
        // 10 for the last line), so a limit of 20 stops it partway.
        if (!limitFileSize(20))
            return 77;
        return writeLaunchScript("go.bat", entryWith("C:\\GAMES\\X", "X.EXE")) ? 1 : 0;
    });
    ASSERT_NE(status, 77) << "the file size limit could not be set";
    EXPECT_EQ(status, 0) << "the write error was not reported";
    EXPECT_EQ(readFileBytes("go.bat"), oldScript);
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"go.bat"});
}

TEST_F(LaunchScriptFailure, AfterAWriteErrorLeavesNoScriptWhereThereWasNone)
{
    int status = runInChild([] {
        if (!limitFileSize(20))
            return 77;
        return writeLaunchScript("go.bat", entryWith("C:\\GAMES\\X", "X.EXE")) ? 1 : 0;
    });
    ASSERT_NE(status, 77) << "the file size limit could not be set";
    EXPECT_EQ(status, 0) << "the write error was not reported";
    // A script cut off at the limit must not stay behind under either name, final or temporary.
    EXPECT_TRUE(directoryEntries(".").empty());
}

TEST_F(LaunchScriptFailure, InAReadOnlyDirectoryCreatesNothing)
{
    ASSERT_EQ(chmod(".", 0555), 0);
    // Mode bits do not hold root back, so the call has to run as an ordinary user to be refused at
    // all.
    expectAsOrdinaryUser(
        [] { EXPECT_FALSE(writeLaunchScript("go.bat", entryWith("C:\\", "X.EXE"))); });
    EXPECT_TRUE(directoryEntries(".").empty());
}

// MS-DOS refuses to open a read-only go.bat; the rename that replaces the file would not.
TEST_F(LaunchScriptFailure, OverAReadOnlyScriptKeepsIt)
{
    writeFileBytes("go.bat", oldScript);
    ASSERT_EQ(chmod("go.bat", 0444), 0);
    // With the directory open to everyone, creating and renaming files would succeed; only the
    // mode 0444 of go.bat is left as a reason to refuse.
    ASSERT_EQ(chmod(".", 0777), 0);
    expectAsOrdinaryUser(
        [] { EXPECT_FALSE(writeLaunchScript("go.bat", entryWith("C:\\", "X.EXE"))); });
    EXPECT_EQ(readFileBytes("go.bat"), oldScript);
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"go.bat"});
}

// The kiosk's lock-down: the directory belongs to root, go.bat to the kiosk user. The script is
// written into the file itself, byte for byte as always.
TEST_F(LaunchScriptFailure, InALockedDirectoryTheUsersScriptIsRewritten)
{
    // The padding brings the old script to 520 bytes, so a rewrite in place that did not also
    // shorten the file would leave a tail of # characters.
    writeFileBytes("go.bat", oldScript + std::string(500, '#'));
    handToOrdinaryUser("go.bat");
    lockAgainstOrdinaryUser(".");
    ChildResult result = runAsOrdinaryUser(
        [] { return writeLaunchScript("go.bat", entryWith("C:\\GAMES\\X", "X.EXE")); });
    // A failed set-up stops the test here, so that it is not mistaken for a failed write.
    ASSERT_NE(result, ChildResult::couldNotSetUp);
    EXPECT_EQ(result, ChildResult::passed);
    EXPECT_EQ(readFileBytes("go.bat"),
              std::string(launchScriptHead) + "cd C:\\GAMES\\X\r\nX.EXE\r\ncd %_CD%\r\n");
    EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"go.bat"});
}

// A link named go.bat is replaced by the script; the file it led to stays as it was.
TEST_F(LaunchScriptFailure, ALinkNamedGoBatIsReplacedNotWrittenThrough)
{
    writeFileBytes("elsewhere.bat", oldScript);
    ASSERT_EQ(symlink("elsewhere.bat", "go.bat"), 0);
    ASSERT_TRUE(writeLaunchScript("go.bat", entryWith("", "X.EXE")));
    struct stat script {};
    // lstat looks at go.bat itself. stat would follow a surviving link to elsewhere.bat and report
    // a regular file in both cases.
    ASSERT_EQ(lstat("go.bat", &script), 0);
    EXPECT_TRUE(S_ISREG(script.st_mode));
    EXPECT_EQ(readFileBytes("go.bat"), std::string(launchScriptHead) + "X.EXE\r\ncd %_CD%\r\n");
    EXPECT_EQ(readFileBytes("elsewhere.bat"), oldScript);
}

} // namespace
