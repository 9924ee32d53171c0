// askStaffAccess on its own: every answer and every state of launcher.pwd.
#include "config/configharness.h"

#define Uses_TKeys
#include <tvision/tv.h>

#include <functional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "config/staffgate.h"
#include "support/privilege.h"
#include "support/staffpasswordfile.h"

namespace {

const char* const staffPassword = "Staff only 42";
const char* const wrongPasswordMessage = "Wrong password. The configuration manager stays locked.";

// The gate asks on the launcher's shell, where Enter, Alt-E and Alt-X are routed as in the
// program.
class StaffGateTest : public ConfigHarness {};

// What staff type into the password dialog.
struct AnswerCase {
    const char* description;
    std::function<void(THeadlessDriver&)> answer;
    bool granted;
    const char* message; // the error message that follows, or null for none
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c)
{
    return out << c.description;
}

// clang-format off
const AnswerCase answerCases[] = {
    {"the right password and Enter", [](THeadlessDriver& d) { d.type(staffPassword).key(kbEnter); }, true, nullptr},
    {"the right password and O", [](THeadlessDriver& d) { d.type(staffPassword).key(kbAltO); }, true, nullptr},
    {"a wrong password", [](THeadlessDriver& d) { d.type("staff only 42").key(kbEnter); }, false, wrongPasswordMessage},
    {"the right one cut short", [](THeadlessDriver& d) { d.type("Staff only 4").key(kbEnter); }, false, wrongPasswordMessage},
    {"an empty answer", [](THeadlessDriver& d) { d.key(kbEnter); }, false, wrongPasswordMessage},
    {"Esc", [](THeadlessDriver& d) { d.type(staffPassword).key(kbEsc); }, false, nullptr},
    {"Cancel", [](THeadlessDriver& d) { d.type(staffPassword).key(kbTab).key(kbTab).type(" "); }, false, nullptr},
};
// clang-format on

class StaffGateAnswerTest : public StaffGateTest,
                            public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StaffGateAnswerTest, GrantsAccessOnlyForTheRightPassword)
{
    const AnswerCase& c = GetParam();
    setStaffPassword(staffPassword);
    driver.check([&] { EXPECT_EQ(frontDialogTitle(), passwordTitle); });
    c.answer(driver);
    if (c.message) {
        driver.check([&] {
            EXPECT_EQ(frontDialogTitle(), errorTitle);
            EXPECT_EQ(frontMessage(), c.message);
            EXPECT_EQ(driver.screenText().find(staffPassword), std::string::npos);
        });
        // Enter closes the message: the status line does not take it meanwhile.
        driver.key(kbEnter);
    }
    // A further dialog would ask for input past the end of the script and throw.
    EXPECT_EQ(askStaffAccess(), c.granted);
    expectScriptPlayed("the gate");
    EXPECT_EQ(frontDialogTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(StaffGate, StaffGateAnswerTest, ::testing::ValuesIn(answerCases));

TEST_F(StaffGateTest, WithoutAHashFileAccessIsGrantedAtOnceWithoutADialog)
{
    const int flushesBefore = driver.flushCount();
    EXPECT_TRUE(askStaffAccess());
    EXPECT_EQ(driver.flushCount(), flushesBefore) << "something was shown";
}

// A hash file that cannot be used locks the configuration manager for everyone, and says why
// before anyone types a password.
struct BrokenFileCase {
    const char* description;
    std::function<void()> prepare;
    const char* message;
    // Root reads every file whatever its mode, so the gate must meet this one as an ordinary
    // user would.
    bool asOrdinaryUser;
};

std::ostream& operator<<(std::ostream& out, const BrokenFileCase& c)
{
    return out << c.description;
}

// clang-format off
const BrokenFileCase brokenFileCases[] = {
    {"a damaged hash", [] { writeFileBytes("launcher.pwd", "$argon2id$v=19$m=8,t=1,p=1$nonsense\r\n"); },
     "launcher.pwd is damaged: it holds no valid password hash. The configuration manager stays locked.", false},
    {"an empty file", [] { writeFileBytes("launcher.pwd", ""); },
     "launcher.pwd is damaged: it holds no valid password hash. The configuration manager stays locked.", false},
    {"a directory in its place", [] { ASSERT_EQ(mkdir("launcher.pwd", 0700), 0); },
     "Cannot read launcher.pwd: Is a directory. The configuration manager stays locked.", false},
    {"a file without read permission",
     [] {
         setStaffPassword(staffPassword);
         ASSERT_EQ(chmod("launcher.pwd", 0), 0);
     },
     "Cannot read launcher.pwd: Permission denied. The configuration manager stays locked.", true},
};
// clang-format on

class StaffGateBrokenFileTest : public StaffGateTest,
                                public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(StaffGateBrokenFileTest, RefusesWithAMessageThatSaysWhy)
{
    const BrokenFileCase& c = GetParam();
    c.prepare();
    auto refusesWithTheMessage = [&] {
        driver.check([&] {
            EXPECT_EQ(frontDialogTitle(), errorTitle);
            EXPECT_EQ(frontMessage(), c.message);
        });
        driver.key(kbEnter);
        EXPECT_FALSE(askStaffAccess());
        expectScriptPlayed("the gate");
    };
    if (c.asOrdinaryUser) {
        ASSERT_EQ(chmod(".", 0755), 0);
        expectAsOrdinaryUser(refusesWithTheMessage);
    } else {
        refusesWithTheMessage();
    }
}

INSTANTIATE_TEST_SUITE_P(StaffGate, StaffGateBrokenFileTest, ::testing::ValuesIn(brokenFileCases));

// Each opening reads the file anew: a password set or removed while the launcher runs counts
// from the next Alt-E on.
TEST_F(StaffGateTest, EveryRequestReadsTheHashFileAgain)
{
    EXPECT_TRUE(askStaffAccess());
    setStaffPassword(staffPassword);
    driver.key(kbEsc);
    EXPECT_FALSE(askStaffAccess());
    ASSERT_EQ(unlink("launcher.pwd"), 0);
    EXPECT_TRUE(askStaffAccess());
    expectScriptPlayed("the gate");
}

// launcher.pwd is read when the typed password is checked: a file changed while the password
// dialog is open counts for that very check.
struct ChangedFileCase {
    const char* description;
    std::function<void()> change; // done while the dialog is open
    const char* typed;
    bool granted;
    const char* message; // the error message that follows, or null for none
};

std::ostream& operator<<(std::ostream& out, const ChangedFileCase& c)
{
    return out << c.description;
}

const char* const newPassword = "New password 7";

// clang-format off
const ChangedFileCase changedFileCases[] = {
    {"the old password after a new one was set", [] { setStaffPassword(newPassword); }, staffPassword, false,
     wrongPasswordMessage},
    {"the new password after it was set", [] { setStaffPassword(newPassword); }, newPassword, true, nullptr},
    {"any password after the file was removed", [] { ASSERT_EQ(unlink("launcher.pwd"), 0); }, "anything", true,
     nullptr},
    {"the password after the file was damaged", [] { writeFileBytes("launcher.pwd", "damaged\r\n"); }, staffPassword,
     false, "launcher.pwd is damaged: it holds no valid password hash. The configuration manager stays locked."},
};
// clang-format on

class StaffGateChangedFileTest : public StaffGateTest,
                                 public ::testing::WithParamInterface<ChangedFileCase> {};

TEST_P(StaffGateChangedFileTest, ChecksAgainstTheFileAsItIsWhenThePasswordIsGiven)
{
    const ChangedFileCase& c = GetParam();
    setStaffPassword(staffPassword);
    driver.check([&] {
        EXPECT_EQ(frontDialogTitle(), passwordTitle);
        c.change();
    });
    driver.type(c.typed).key(kbEnter);
    if (c.message) {
        driver.check([&] {
            EXPECT_EQ(frontDialogTitle(), errorTitle);
            EXPECT_EQ(frontMessage(), c.message);
        });
        driver.key(kbEnter);
    }
    EXPECT_EQ(askStaffAccess(), c.granted);
    expectScriptPlayed("the gate");
}

INSTANTIATE_TEST_SUITE_P(StaffGate, StaffGateChangedFileTest,
                         ::testing::ValuesIn(changedFileCases));

} // namespace
