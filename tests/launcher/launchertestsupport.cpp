/*
 * Gives launcher tests a temporary working directory, an application on a headless driver,
 * catalogues on disk or in memory, and helpers that confine risky steps to a child process. The
 * fixtures build up in layers, directory first, then driver, then application, and take them down
 * in reverse. An exit guard, armed for the length of a test, turns an unexpected exit into a
 * failure; forked children inherit its state.
 */
#include "launchertestsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_TObject
#include <tvision/tv.h>
#include <tvision/tplatform.h>

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "launcher/tlauncherdialog.h"

namespace fs = std::filesystem;

// The old directory is noted before the change, so TearDown can return to it. mkdtemp writes the
// final name over the X's, which is why it gets a writable, null-terminated copy of the pattern.
void ScratchDirectoryTest::SetUp()
{
    previousDirectory = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-launcher-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    // Set only once the directory exists; TearDown takes an empty name to mean that there is
    // nothing to remove.
    directory = name.data();
    fs::current_path(directory);
    forbidProcessExit(true);
}

void ScratchDirectoryTest::TearDown()
{
    forbidProcessExit(false);
    fs::current_path(previousDirectory);
    if (directory.empty())
        return;
    // A test may have taken away the permissions that removal needs.
    std::error_code ignored;
    // Adds the owner's rights and leaves the others. Errors go to the ignored code, so a failed
    // cleanup throws nothing.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory, ignored);
}

void writeFileBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

// A file that cannot be opened gives an empty string, just like an empty file; use fileExists to
// tell them apart.
std::string readFileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& name)
{
    std::error_code ignored;
    // Looks at the name itself without following links, so a dangling symbolic link counts as
    // existing.
    return fs::exists(fs::symlink_status(name, ignored));
}

std::vector<std::string> currentDirectoryEntries()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting is what lets tests compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

void writeCatalogueFile(const std::vector<CatalogueLine>& entries)
{
    std::string text;
    // One line per entry, such as "Program 0|run-0|dir-0". Nothing is escaped, so a bar inside a
    // field would shift the fields after it.
    for (const CatalogueLine& entry : entries)
        text += entry.name + "|" + entry.command + "|" + entry.path + "\r\n";
    writeFileBytes("launcher.cfg", text);
}

std::vector<CatalogueLine> numberedEntries(int count)
{
    std::vector<CatalogueLine> entries;
    for (int i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        entries.push_back({"Program " + n, "run-" + n, "dir-" + n});
    }
    return entries;
}

// Replaces whatever the catalogue held. Room is requested before each new index is used, and
// programCount grows with every entry.
void fillCatalogue(const std::vector<CatalogueLine>& entries)
{
    cleanupPrograms();
    initPrograms();
    for (const CatalogueLine& line : entries) {
        ASSERT_TRUE(ensureCapacity());
        ProgramEntry& entry = programs[programCount++];
        entry.setName(line.name.c_str());
        entry.setCommand(line.command.c_str());
        entry.setPath(line.path.c_str());
    }
}

const char* const LAUNCH_SCRIPT_HEAD =
    "@echo off\r\n"
    ">temp1.bat echo @PROMPT SET _CD=$P\r\n"
    ">temp2.bat command /c temp1.bat\r\n"
    "call temp2.bat\r\n"
    "del temp1.bat\r\n"
    "del temp2.bat\r\n";

int runInChild(const std::function<int()>& action)
{
    // Otherwise the child would inherit a copy of pending output and could print it a second time.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    // _exit skips the atexit handlers, so the exit guard does not override the action's result.
    if (child == 0)
        _exit(action());
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by signal 9, for example, gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

bool dropRootPrivileges()
{
    if (geteuid() != 0)
        return true;
    const gid_t nobodyGroup = 65534;
    const uid_t nobodyUser = 65534;
    // The user is changed last, because changing the groups needs the root rights that setuid
    // gives up.
    return setgroups(0, nullptr) == 0 && setgid(nobodyGroup) == 0 && setuid(nobodyUser) == 0 &&
           geteuid() != 0;
}

bool limitFileSize(unsigned long limit)
{
    // The signal's default action would end the process; ignored, the write fails with an error
    // the launcher can report.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered;
    if (getrlimit(RLIMIT_FSIZE, &lowered) != 0)
        return false;
    // Only the soft limit is lowered, which needs no special rights.
    lowered.rlim_cur = limit;
    return setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

namespace {

bool processExitForbidden = false;

// Runs as an atexit handler. Its _exit replaces the status that exit was called with, so even
// exit(0) ends as 1.
void refuseForbiddenExit()
{
    if (!processExitForbidden)
        return;
    std::fputs("the process was ended in a test that expects it to go on\n", stderr);
    _exit(1);
}

} // namespace

// A handler cannot be unregistered, so it is registered once and the flag switches it on and off.
void forbidProcessExit(bool forbidden)
{
    static bool registered = false;
    if (!registered) {
        std::atexit(refuseForbiddenExit);
        registered = true;
    }
    processExitForbidden = forbidden;
}

// TProgInit is a virtual base, so this most derived class must initialise it itself; that is how
// the launcher's own menu bar and status line get in.
LauncherTestApp::LauncherTestApp() noexcept
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar,
                &TProgram::initDeskTop)
{
}

void HeadlessLauncherTest::SetUp()
{
    ScratchDirectoryTest::SetUp();
    // Launches are tested in death tests, whose child must share this test's scratch directory
    // and application: a plain fork, not a new run of the test from the start.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The driver must be in place before the application is built on it, and TearDown removes it
    // only after the application is gone.
    TPlatform::setDriver(&driver);
    app = new LauncherTestApp;
}

void HeadlessLauncherTest::TearDown()
{
    TObject::destroy(app);
    app = nullptr;
    TPlatform::setDriver(nullptr);
    cleanupPrograms();
    ScratchDirectoryTest::TearDown();
}

ushort HeadlessLauncherTest::runLauncher()
{
    TLauncherDialog* launcher = new TLauncherDialog;
    // execView returns when the modal run ends but does not free the view, so it is destroyed
    // here.
    ushort result = TProgram::deskTop->execView(launcher);
    TObject::destroy(launcher);
    return result;
}

TPoint HeadlessLauncherTest::onScreen(int x, int y) const
{
    // The desktop starts below the menu bar, so its point (2, 2) is (2, 3) on the screen.
    return TProgram::deskTop->origin + TPoint {x, y};
}
