#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "config/staffgate.h"
#include "staff/staffpassword.h"
#include "support/scratchdir.h"
#include "support/staffpasswordfile.h"

namespace {

// Whether libsodium is mapped into this process (each test runs in a process of its own).
bool sodiumMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libsodium") != std::string::npos)
            return true;
    return false;
}

class SodiumLoading : public ScratchDirTest {};

// The launcher loads libsodium when a password is first hashed or checked, not at start and not
// for a configuration manager without a staff password: until then its pages cost the kiosk
// nothing.
TEST_F(SodiumLoading, LoadsLibsodiumAtTheFirstCheckOnly)
{
    EXPECT_FALSE(sodiumMapped()) << "loaded at start";
    EXPECT_TRUE(askStaffAccess()) << "no launcher.pwd: the manager is open";
    EXPECT_FALSE(sodiumMapped()) << "loaded without a staff password";

    const std::string hash = cheapHash("s3cret");
    EXPECT_TRUE(sodiumMapped());
    EXPECT_TRUE(isStaffHash(hash));
    EXPECT_EQ(checkStaffPassword(hash, "s3cret", std::strlen("s3cret")), PasswordCheck::Right);
    EXPECT_EQ(checkStaffPassword(hash, "wrong", std::strlen("wrong")), PasswordCheck::Wrong);
}

} // namespace
