#ifndef ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H
#define ZENTRAVOX_TESTS_STAFF_STAFFHARNESS_H

#include <gtest/gtest.h>

#define Uses_TApplication
#define Uses_TEvent
#include <tvision/tv.h>
#include <tvision/theadless.h>

#include <string>

// Every test runs in an empty temporary directory of its own (launcher.pwd and launcher.cfg
// are named relative to the current directory) with an empty catalogue, and an 80 x 25
// headless screen for the program or the dialogs that a test may start.
class StaffDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    THeadlessDriver driver {80, 25};

private:
    std::string directory;
    std::string previousDirectory;
};

// Adds an application with the launcher's own status line and menu bar, so that Enter, Alt-E
// and Alt-X are routed as in the real program, without its start-up: the tests open the
// dialogs themselves.
class StaffScreenTest : public StaffDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    TApplication* app = nullptr;
};

// Stores password in launcher.pwd, hashed at the lowest cost libsodium allows, so that checking
// it is quick. The launcher checks any cost that the hash string names.
void setStaffPassword(const char* password);

// The hash string of password at the lowest cost.
std::string cheapHash(const char* password);

// The modal dialog in front of the desktop: its title ("" when none runs), and the text of its
// static text (a message box's message).
std::string frontDialogTitle();
std::string frontMessage();

// A command event as a menu or the status line makes it.
TEvent commandEvent(ushort command);

void writeFileBytes(const std::string& name, const std::string& bytes);
std::string readFileBytes(const std::string& name);

extern const char* const PASSWORD_TITLE;
extern const char* const MANAGER_TITLE;
extern const char* const LAUNCHER_TITLE;
extern const char* const ERROR_TITLE;
extern const char* const WRONG_PASSWORD_MESSAGE;

#endif
