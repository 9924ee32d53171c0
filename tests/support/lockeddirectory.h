#ifndef ZENTRAVOX_TESTS_SUPPORT_LOCKEDDIRECTORY_H
#define ZENTRAVOX_TESTS_SUPPORT_LOCKEDDIRECTORY_H

#include <string>

// The lock-down of a kiosk: a directory the ordinary user of runAsOrdinaryUser may not write,
// holding files that belong to that user. Run as root, the directory keeps root as its owner with
// mode 0755 and the files go to the ordinary user; run as an ordinary user already, the directory
// gets mode 0555 and the files stay the user's own.

// Gives the file to the ordinary user; fails the test when that is not possible.
void handToOrdinaryUser(const std::string& file);
// Takes the right to create and remove files in dir from the ordinary user.
void lockAgainstOrdinaryUser(const std::string& dir);

#endif
