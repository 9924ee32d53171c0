#ifndef ZENTRAVOX_STAFF_SODIUMFUNCTIONS_H
#define ZENTRAVOX_STAFF_SODIUMFUNCTIONS_H

#include <cstddef>

// The libsodium functions the staff password needs (staffpassword.h). A program links one of two
// libraries for them: zx_staff_sodium_linked, whose functions are libsodium's own, for a program
// that hashes at every run (zentravox-passwd, the tests), or zx_staff_sodium_loaded, which loads
// libsodium at the first check, for the launcher: it checks a password only when the
// configuration manager is opened with one set, and a library loaded at start costs its
// resident pages for the whole run on every kiosk, as whoever opens the manager or not.
struct SodiumFunctions {
    int (*init)();
    int (*hash)(char* out, const char* password, unsigned long long length,
                unsigned long long opsLimit, std::size_t memLimit);
    int (*verify)(const char* hash, const char* password, unsigned long long length);
    int (*needsRehash)(const char* hash, unsigned long long opsLimit, std::size_t memLimit);
};

// The functions, or nullptr when libsodium cannot be had (not installed, or without one of
// them): then every hash and check fails, as when libsodium could not start.
const SodiumFunctions* sodiumFunctions();

#endif
