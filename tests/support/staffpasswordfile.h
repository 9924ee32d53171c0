#ifndef ZENTRAVOX_TESTS_SUPPORT_STAFFPASSWORDFILE_H
#define ZENTRAVOX_TESTS_SUPPORT_STAFFPASSWORDFILE_H

#include <string>

// The hash string of password at the lowest cost libsodium allows, so that checking it is quick.
// The launcher checks any cost that the hash string names.
std::string cheapHash(const char* password);

// Stores password in launcher.pwd of the current directory, hashed cheaply.
void setStaffPassword(const char* password);

#endif
