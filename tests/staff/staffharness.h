#ifndef ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H
#define ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H

#include <gtest/gtest.h>

#include "support/fileutil.h"
#include "support/scratchdir.h"
#include "support/staffpasswordfile.h"

// launcher.pwd is named relative to the current directory, so every test runs in an empty
// scratch directory of its own.
using StaffDirTest = ScratchDirTest;

#endif
