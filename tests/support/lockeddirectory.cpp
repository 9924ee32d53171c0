/*
 * Root locks by ownership and an ordinary user by mode, since giving files away takes root.
 */
#include "support/lockeddirectory.h"

#include <gtest/gtest.h>

#include "support/privilege.h"

#include <sys/stat.h>
#include <unistd.h>

void handToOrdinaryUser(const std::string& file)
{
    // lchown changes a symbolic link itself, not its target.
    if (geteuid() == 0) {
        EXPECT_EQ(lchown(file.c_str(), ordinaryUser, ordinaryGroup), 0) << file;
    }
}

void lockAgainstOrdinaryUser(const std::string& dir)
{
    EXPECT_EQ(chmod(dir.c_str(), geteuid() == 0 ? 0755 : 0555), 0) << dir;
}
