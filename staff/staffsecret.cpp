#include "staff/staffsecret.h"

#include <cstring>

#include <string.h>

StaffSecret::StaffSecret() noexcept : text() {}

StaffSecret::~StaffSecret()
{
    wipe();
}

void StaffSecret::wipe() noexcept
{
    // Unlike memset, never left out because the bytes are not read again.
    explicit_bzero(text, sizeof text);
}

std::size_t StaffSecret::length() const noexcept
{
    return strnlen(text, sizeof text);
}

bool StaffSecret::sameAs(const StaffSecret& other) const noexcept
{
    std::size_t n = length();
    if (n != other.length())
        return false;
    // Every byte is compared, whatever the first difference: the time tells nothing of where.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < n; ++i)
        difference = static_cast<unsigned char>(difference | (text[i] ^ other.text[i]));
    return difference == 0;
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
