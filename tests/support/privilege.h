#ifndef ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H
#define ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H

#include <functional>

#include <sys/types.h>

#include "support/childprocess.h"

// The user and group that a process gives up root for.
const uid_t ordinaryUser = 65534;
const gid_t ordinaryGroup = 65534;

// In a child process: gives up root, so that file permissions apply to it. True when the process
// now runs as an ordinary user (or never was root).
bool dropRootPrivileges();

// Runs check in a child process that has given up root: passed or failed as check says, or
// couldNotSetUp when root could not be given up.
ChildResult runAsOrdinaryUser(const std::function<bool()>& check);

// Runs checks (gtest assertions) in a child process that has given up root, and fails the test
// when one of them failed there (its message shows as the child makes it) or when root could not
// be given up: root reads and writes whatever the modes say, so a check of a refusal must never
// quietly run as root or not at all. Without root the checks run as the user the suite runs as.
// The child has its own copy of the process: what it changes in memory (a script played, a
// catalogue loaded) is gone afterwards, what it changes on disk is not. A directory that the
// checks work in must let an ordinary user in (the scratch directory is its owner's alone).
void expectAsOrdinaryUser(const std::function<void()>& checks);

#endif
