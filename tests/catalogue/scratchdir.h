#ifndef ZENTRAVOX_TESTS_CATALOGUE_SCRATCHDIR_H
#define ZENTRAVOX_TESTS_CATALOGUE_SCRATCHDIR_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

#endif
