/*
 * Hashes staff passwords at libsodium's minimum cost, which keeps tests quick, and stores them
 * through writeStaffHashFile.
 */
#include "support/staffpasswordfile.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sodium.h>

#include "staff/staffhashfile.h"
#include "staff/staffpassword.h"

std::string cheapHash(const char* password)
{
    std::string hash = hashStaffPassword(password, std::strlen(password),
                                         {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN});
    // An empty hash marks a failure, but the test goes on.
    EXPECT_FALSE(hash.empty());
    return hash;
}

void setStaffPassword(const char* password)
{
    ASSERT_TRUE(writeStaffHashFile(cheapHash(password)));
}
