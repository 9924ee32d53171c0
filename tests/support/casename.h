#ifndef ZENTRAVOX_TESTS_SUPPORT_CASENAME_H
#define ZENTRAVOX_TESTS_SUPPORT_CASENAME_H

#include <string>

// A table case's description as a test name: letters and digits, words run together.
std::string caseName(const char* what);

#endif
