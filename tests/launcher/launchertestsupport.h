#ifndef ZENTRAVOX_TESTS_LAUNCHER_LAUNCHERTESTSUPPORT_H
#define ZENTRAVOX_TESTS_LAUNCHER_LAUNCHERTESTSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#define Uses_TApplication
#include <tvision/tv.h>
#include <tvision/theadless.h>

// The launcher reads launcher.cfg and writes go.bat in the current directory, so every test
// runs in a fresh temporary directory of its own; the previous working directory comes back and
// the directory is removed afterwards.
class ScratchDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& scratchDirectory() const { return directory; }

private:
    std::string directory;
    std::string previousDirectory;
};

struct CatalogueLine {
    std::string name;
    std::string command;
    std::string path;
};

void writeFileBytes(const std::string& name, const std::string& bytes);
std::string readFileBytes(const std::string& name);
bool fileExists(const std::string& name);
// The names in the current directory, sorted.
std::vector<std::string> currentDirectoryEntries();

// launcher.cfg with the given entries.
void writeCatalogueFile(const std::vector<CatalogueLine>& entries);
// Entries "Program 0" .. "Program count-1", with the commands "run-0" .. and the paths "dir-0" ..
std::vector<CatalogueLine> numberedEntries(int count);
// Fills the catalogue in memory with the entries.
void fillCatalogue(const std::vector<CatalogueLine>& entries);

// The first six lines of every go.bat, CR LF included.
extern const char* const LAUNCH_SCRIPT_HEAD;

// Runs action in a forked child and gives back its exit status (or 128 + the signal that ended
// it), so that a test may change what the process is allowed to do (its user, its file size
// limit) without changing the test runner. gtest assertions made in the child do not count, and
// the child leaves through _exit with action's result; an exit() on the way stays forbidden.
int runInChild(const std::function<int()>& action);

// In a child: gives up root, so that file permissions apply. True when the process now runs as
// an ordinary user (or never was root).
bool dropRootPrivileges();

// In a child: makes every write past limit bytes of a file fail with EFBIG, as a full disk does.
bool limitFileSize(unsigned long limit);

// A test of this suite must never end the process by accident: a launch calls exit(0), which
// would make the test runner look successful. While armed, an exit turns into status 1 with a
// message; death tests disarm it in their child.
void forbidProcessExit(bool forbidden);

// An application with the launcher's own menu bar and status line on a headless 80 x 25 screen,
// so that keys take the same road as in the program.
class LauncherTestApp : public TApplication {
public:
    LauncherTestApp() noexcept;
};

class HeadlessLauncherTest : public ScratchDirectoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a new launcher dialog through the script, destroys it and returns how it ended.
    ushort runLauncher();
    // Desktop coordinates on the screen.
    TPoint onScreen(int x, int y) const;
    std::string screenRow(int y) const { return driver.rowText(y); }

    THeadlessDriver driver {80, 25};
    LauncherTestApp* app = nullptr;
};

#endif
