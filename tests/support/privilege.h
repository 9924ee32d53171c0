#ifndef ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H
#define ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H

#include <functional>

#include "support/childprocess.h"

// In a child process: gives up root, so that file permissions apply to it. True when the process
// now runs as an ordinary user (or never was root).
bool dropRootPrivileges();

// Runs check in a child process that has given up root: passed or failed as check says, or
// couldNotSetUp when root could not be given up (the test should then be skipped).
ChildResult runAsOrdinaryUser(const std::function<bool()>& check);

#endif
