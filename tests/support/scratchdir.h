#ifndef ZENTRAVOX_TESTS_SUPPORT_SCRATCHDIR_H
#define ZENTRAVOX_TESTS_SUPPORT_SCRATCHDIR_H

#include <gtest/gtest.h>

#include <string>

// A fresh temporary directory that the process works in for a while: the code under test names
// its files relative to the current directory. leave() goes back to the previous working
// directory and removes the scratch directory with everything in it, even the parts a test made
// unwritable or unreadable.
class ScratchDir {
public:
    void enter();
    void leave();

    const std::string& path() const { return dir; }

private:
    std::string dir;
    std::string previousDir;
};

// A fixture that runs each test inside a scratch directory of its own.
class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override { scratch.enter(); }
    void TearDown() override { scratch.leave(); }

    const std::string& scratchDir() const { return scratch.path(); }

private:
    ScratchDir scratch;
};

#endif
