/*
 * Prepares files and folders for the ordinary user, choosing ownership and modes by whether the
 * test itself runs as root.
 */
#include "support/lockeddirectory.h"

#include <gtest/gtest.h>

#include "support/privilege.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

void handToOrdinaryUser(const std::string& file)
{
    if (geteuid() == 0) {
        EXPECT_EQ(lchown(file.c_str(), ordinaryUser, ordinaryGroup), 0) << file;
    }
}

void lockAgainstOrdinaryUser(const std::string& dir)
{
    // With root as owner, 0755 already denies others writing; a user who owns dir is stopped only
    // by clearing the owner's write bit.
    EXPECT_EQ(chmod(dir.c_str(), geteuid() == 0 ? 0755 : 0555), 0) << dir;
}

OrdinaryUserStateHome::OrdinaryUserStateHome()
{
    char directory[] = "/tmp/zx-state-XXXXXX";
    EXPECT_NE(mkdtemp(directory), nullptr);
    path = directory;
    handToOrdinaryUser(path);
    const char* before = std::getenv("XDG_STATE_HOME");
    hadPrevious = before != nullptr;
    // Copied, since the setenv below may invalidate the pointer from getenv.
    previous = before ? before : "";
    setenv("XDG_STATE_HOME", path.c_str(), 1);
}

OrdinaryUserStateHome::~OrdinaryUserStateHome()
{
    if (hadPrevious)
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    // With the error_code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path, ignored);
}
