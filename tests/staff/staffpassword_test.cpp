// Hashing and checking the staff password, and telling a usable hash string from a damaged one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include <sodium.h>

#include "staff/staffpassword.h"
#include "staff/staffharness.h"

namespace {

// typed is passed on with its length from strlen, so the cases cannot hold a NUL inside the
// password.
struct CheckCase {
    const char* description;
    const char* typed;
    PasswordCheck expected;
};

// Lets GoogleTest name the failing case by its description.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << c.description;
}

// The wrong cases stay close to these 13 characters: one differs in the case of the first letter,
// one stops after 12, one has a 14th.
const char* const storedPassword = "Kiosk staff 7";

const CheckCase checkCases[] = {
    {"the right password", "Kiosk staff 7", PasswordCheck::Right},
    {"a wrong one", "kiosk staff 7", PasswordCheck::Wrong},
    {"an empty one", "", PasswordCheck::Wrong},
    {"the right one cut short", "Kiosk staff ", PasswordCheck::Wrong},
    {"the right one and more", "Kiosk staff 77", PasswordCheck::Wrong},
};

class PasswordCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The hash is made anew for each case. It carries its algorithm, cost and salt in its text, so the
// check needs nothing besides it and the typed password.
TEST_P(PasswordCheckTest, AnswersByTheStoredHash)
{
    const std::string hash = cheapHash(storedPassword);
    const CheckCase& c = GetParam();
    EXPECT_EQ(checkStaffPassword(hash, c.typed, std::strlen(c.typed)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(StaffPassword, PasswordCheckTest, ::testing::ValuesIn(checkCases));

// zentravox-passwd hashes with the default cost: never below libsodium's interactive limits.
TEST(StaffPassword, TheDefaultCostIsArgon2idAtInteractiveLimitsOrMore)
{
    // No cost is passed here, unlike in cheapHash, so the default applies.
    const std::string hash = hashStaffPassword(storedPassword, std::strlen(storedPassword));
    ASSERT_EQ(hash.compare(0, std::strlen("$argon2id$"), "$argon2id$"), 0) << hash;
    unsigned long memoryKiB = 0, passes = 0;
    // Two conversions mean that the algorithm and version matched literally and that both numbers
    // were read.
    ASSERT_EQ(std::sscanf(hash.c_str(), "$argon2id$v=19$m=%lu,t=%lu,", &memoryKiB, &passes), 2)
        << hash;
    // The hash string counts memory in KiB, libsodium's limit in bytes: m=65536 stands for
    // 67108864 bytes.
    EXPECT_GE(memoryKiB * 1024, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    EXPECT_GE(passes, crypto_pwhash_OPSLIMIT_INTERACTIVE);
    // The password must not appear in readable form in the text that goes to disk.
    EXPECT_EQ(hash.find(storedPassword), std::string::npos);
    EXPECT_TRUE(isStaffHash(hash));
    EXPECT_EQ(checkStaffPassword(hash, storedPassword, std::strlen(storedPassword)),
              PasswordCheck::Right);
}

// The same password gives two different strings, so a password can only be checked through the
// salt in the stored hash, not by hashing again and comparing.
TEST(StaffPassword, EveryHashHasASaltOfItsOwn)
{
    EXPECT_NE(cheapHash(storedPassword), cheapHash(storedPassword));
}

// The parts of a real hash string, to build damaged ones from.
std::string withCost(const std::string& hash, const std::string& cost)
{
    // In "$argon2id$v=19$m=8,t=1,p=1$..." the "$m=" is found at 14 and the next dollar sign at 26.
    // The first 15 characters, the new cost and everything from 26 on are joined, so salt and hash
    // stay unchanged. The string must contain a cost part.
    std::size_t costStart = hash.find("$m=");
    std::size_t saltStart = hash.find('$', costStart + 1);
    return hash.substr(0, costStart + 1) + cost + hash.substr(saltStart);
}

// make turns a freshly made good hash into the text to judge, so each damaged text differs from a
// real one in a known way.
struct HashTextCase {
    const char* description;
    std::string (*make)(const std::string& goodHash);
    bool usable;
};

std::ostream& operator<<(std::ostream& out, const HashTextCase& c)
{
    return out << c.description;
}

// The argument is unused; it is there so that the function fits the make pointer of the table.
std::string argon2iHash(const std::string&)
{
    char hash[crypto_pwhash_argon2i_STRBYTES];
    EXPECT_EQ(crypto_pwhash_argon2i_str(hash, storedPassword, std::strlen(storedPassword),
                                        crypto_pwhash_argon2i_OPSLIMIT_MIN,
                                        crypto_pwhash_argon2i_MEMLIMIT_MIN),
              0);
    return hash;
}

// clang-format off
const HashTextCase hashTextCases[] = {
    {"a hash string as written", [](const std::string& h) { return h; }, true},
    {"the empty text", [](const std::string&) { return std::string(); }, false},
    {"a plain password", [](const std::string&) { return std::string(storedPassword); }, false},
    {"the last character cut", [](const std::string& h) { return h.substr(0, h.size() - 1); }, false},
    {"the salt cut", [](const std::string& h) { return h.substr(0, h.rfind('$') - 1) + h.substr(h.rfind('$')); }, false},
    {"a character added", [](const std::string& h) { return h + "A"; }, false},
    {"a byte outside base64", [](const std::string& h) { return h.substr(0, h.size() - 1) + "!"; }, false},
    {"a NUL inside", [](const std::string& h) { return h.substr(0, 20) + std::string(1, '\0') + h.substr(21); }, false},
    {"another algorithm (argon2i)", argon2iHash, false},
    {"an unknown version", [](const std::string& h) { return "$argon2id$v=99" + h.substr(std::strlen("$argon2id$v=19")); }, false},
    {"more memory than the limit", [](const std::string& h) { return withCost(h, "m=2097152,t=1,p=1"); }, false},
    {"more passes than the limit", [](const std::string& h) { return withCost(h, "m=8,t=100000,p=1"); }, false},
    {"the highest cost still checked", [](const std::string& h) { return withCost(h, "m=1048576,t=4,p=1"); }, true},
};
// clang-format on

class HashTextTest : public ::testing::TestWithParam<HashTextCase> {};

// Only the text is judged, not whether it belongs to a password: with its cost changed, a hash no
// longer matches, yet m=1048576 (1 GiB) with t=4 is usable. Twice that memory, or 100000 passes,
// is refused, which bounds the work that a check can be made to do.
TEST_P(HashTextTest, OnlyAWholeArgon2idStringOfBoundedCostIsUsable)
{
    const HashTextCase& c = GetParam();
    EXPECT_EQ(isStaffHash(c.make(cheapHash(storedPassword))), c.usable);
}

INSTANTIATE_TEST_SUITE_P(StaffPassword, HashTextTest, ::testing::ValuesIn(hashTextCases));

// Failed is kept apart from Wrong, so a damaged hash is not reported as a mistyped password. The
// first text starts like a real hash and breaks off after the cost; the second has no hash
// structure and is longer than a libsodium hash string can be.
TEST(StaffPassword, AStringThatIsNoHashCannotBeChecked)
{
    EXPECT_EQ(checkStaffPassword("$argon2id$v=19$m=8,t=1,p=1$garbage", storedPassword,
                                 std::strlen(storedPassword)),
              PasswordCheck::Failed);
    EXPECT_EQ(
        checkStaffPassword(std::string(300, 'x'), storedPassword, std::strlen(storedPassword)),
        PasswordCheck::Failed);
}

} // namespace
