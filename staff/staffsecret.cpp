/*
 * Holds the password up to its first NUL in one fixed array, so wiping also empties it.
 */
#include "staff/staffsecret.h"

#include <cstring>

#include <sodium.h>

StaffSecret::StaffSecret() noexcept : text() {}

StaffSecret::~StaffSecret()
{
    wipe();
}

void StaffSecret::wipe() noexcept
{
    // Unlike a plain memset, this is not optimised away before destruction.
    sodium_memzero(text, sizeof text);
}

std::size_t StaffSecret::length() const noexcept
{
    return strnlen(text, sizeof text);
}

bool StaffSecret::sameAs(const StaffSecret& other) const noexcept
{
    std::size_t n = length();
    return n == other.length() && sodium_memcmp(text, other.text, n) == 0;
}

bool StaffSecret::typeable() const noexcept
{
    for (std::size_t i = 0, n = length(); i < n; ++i) {
        // Unsigned, or UTF-8 bytes above 127 could turn negative and count as below 32.
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 32 || byte == 127)
            return false;
    }
    return true;
}
