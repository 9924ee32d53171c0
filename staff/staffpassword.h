#ifndef ZENTRAVOX_STAFF_STAFFPASSWORD_H
#define ZENTRAVOX_STAFF_STAFFPASSWORD_H

#include <cstddef>
#include <string>

// The staff password as libsodium's crypto_pwhash_str strings: argon2id with a random salt,
// every parameter written into the string ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"). The
// password itself is never kept; a check recomputes the hash with the parameters the string
// holds, so a string made with any cost can be checked.

// The longest password, in bytes, that the password dialog takes and zentravox-passwd accepts.
const std::size_t maxStaffPasswordLength = 255;

// How much a hash costs: argon2id passes (opslimit) and memory in bytes (memlimit).
struct StaffHashCost {
    unsigned long long opsLimit;
    std::size_t memLimit;
};

// What zentravox-passwd writes: libsodium's interactive limits (64 MiB, about a fifth of a
// second on a current machine), so that every guess at the dialog costs that much, and the
// launcher still fits on a small kiosk machine.
extern const StaffHashCost staffHashCost;

// True once libsodium is ready; every function below calls it first.
bool staffCryptoReady();

// A hash string of password (length bytes), or "" when hashing failed (out of memory, or
// libsodium could not start).
std::string hashStaffPassword(const char* password, std::size_t length,
                              const StaffHashCost& cost = staffHashCost);

enum class PasswordCheck {
    Right,
    Wrong,
    Failed // the hash could not be computed (for instance, not enough memory)
};

// Checks password against a hash string of the form above.
PasswordCheck checkStaffPassword(const std::string& hash, const char* password, std::size_t length);

// True when text is a complete argon2id hash string whose cost is at most
// staffHashCostLimit, so that checking it ends in reasonable time.
bool isStaffHash(const std::string& text);

// The dearest hash that is still checked: libsodium's limits for sensitive data (1 GiB, four
// passes). A string that asks for more is taken for damaged rather than run for minutes.
extern const StaffHashCost staffHashCostLimit;

#endif
