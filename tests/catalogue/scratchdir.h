#ifndef ZENTRAVOX_TESTS_CATALOGUE_SCRATCHDIR_H
#define ZENTRAVOX_TESTS_CATALOGUE_SCRATCHDIR_H

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

// A table case's description as a test name: letters and digits, words run together.
std::string caseName(const char* what);

// A fixture that runs each test inside a fresh temporary directory of its own, since the code
// under test works on files named relative to the current directory. The previous working
// directory is restored and the scratch directory removed afterwards.
class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& scratchDir() const { return dir; }

private:
    std::string dir;
    std::string previousDir;
};

void writeFileBytes(const std::string& name, const std::string& bytes);
std::string readFileBytes(const std::string& name);
bool fileExists(const std::string& name);
// The names in a directory, "." and ".." left out, sorted.
std::vector<std::string> directoryEntries(const std::string& dir);

// Runs action in a child process and returns its result, so that a test can change what a
// process may do (its user, its file-size limit, its mount namespace) without changing the test
// runner. The child's gtest assertions do not count; it reports only through the result.
enum class ChildResult { passed, failed, couldNotSetUp };
ChildResult runInChild(const std::function<ChildResult()>& action);

// Gives up root inside a child, so that file permissions apply to it. True when the process
// now runs as an ordinary user.
bool dropRootPrivileges();

// Makes every write past limit bytes of a regular file fail with EFBIG, the way a full disk
// makes it fail, and restores the old limit when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        struct rlimit lowered = previous;
        lowered.rlim_cur = limit;
        active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    bool isActive() const { return active; }

private:
    struct rlimit previous {};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

#endif
