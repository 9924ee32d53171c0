#ifndef ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H
#define ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H

#include <gtest/gtest.h>

#include <tvision/tv.h>
#include <tvision/theadless.h>

#include <string>

#include "support/dialogtitles.h"
#include "support/fileutil.h"
#include "support/headlessapp.h"
#include "support/views.h"

// Every test runs in an empty scratch directory of its own (launcher.pwd and launcher.cfg are
// named relative to the current directory) with an empty catalogue, and an 80 x 25 headless
// screen for the program or the dialogs that a test may start.
using StaffDirTest = HeadlessDirTest;

// Adds an application with the launcher's own status line and menu bar, so that Enter, Alt-E
// and Alt-X are routed as in the real program, without its start-up: the tests open the
// dialogs themselves.
using StaffScreenTest = HeadlessAppTest;

// Stores password in launcher.pwd, hashed at the lowest cost libsodium allows, so that checking
// it is quick. The launcher checks any cost that the hash string names.
void setStaffPassword(const char* password);

// The hash string of password at the lowest cost.
std::string cheapHash(const char* password);

extern const char* const WRONG_PASSWORD_MESSAGE;

#endif
