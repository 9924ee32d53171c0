#ifndef ZENTRAVOX_STAFF_STAFFSECRET_H
#define ZENTRAVOX_STAFF_STAFFSECRET_H

#include <cstddef>

#include "staff/staffpassword.h"

// A typed password: room for maxStaffPasswordLength bytes and a NUL, zeroed when it is made and
// wiped with explicit_bzero when it goes, so that no copy of the secret outlives its use.
class StaffSecret {
public:
    static const std::size_t capacity = maxStaffPasswordLength + 1;

    StaffSecret() noexcept;
    ~StaffSecret();
    StaffSecret(const StaffSecret&) = delete;
    StaffSecret& operator=(const StaffSecret&) = delete;

    char* buffer() noexcept { return text; }
    void wipe() noexcept;
    const char* c_str() const noexcept { return text; }
    std::size_t length() const noexcept;
    bool empty() const noexcept { return text[0] == '\0'; }
    // Same length and bytes, compared in constant time.
    bool sameAs(const StaffSecret& other) const noexcept;
    // Characters the password dialog can type: no control codes (Tab, Esc, ...) and no DEL.
    bool typeable() const noexcept;

private:
    char text[capacity];
};

#endif
