#include "config/staffgate.h"

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_MsgBox
#include <tvision/tv.h>

#include <string>

#include "common/rundialog.h"
#include "common/statuslinekeys.h"
#include "staff/stafffailuredelay.h"
#include "staff/staffhashfile.h"
#include "staff/staffmessages.h"
#include "staff/staffpassword.h"
#include "staff/staffsecret.h"
#include "config/tpassworddialog.h"

namespace {

// Shown with Enter free of the status line, so that Enter closes the box like Space or Esc.
void tellRefusal(const std::string& text)
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    messageBox(text.c_str(), mfError | mfOKButton);
}

const char* const stillLocked = " The configuration manager stays locked.";

// Runs a password dialog; false after Esc or "~C~ancel", else the typed text is in password.
bool askPassword(const StaffFailureDelay& delay, StaffSecret& password)
{
    TPasswordDialog* dialog = new TPasswordDialog(&delay);
    const auto takePassword = [&](ushort result) {
        if (result == cmOK)
            dialog->takePassword(password);
    };
    return execAndDestroy(dialog, takePassword) == cmOK;
}

// A launcher.pwd that holds no usable hash keeps the way closed, and says why.
bool refusedForTheFile(const StaffHashFile& file)
{
    tellRefusal(staffHashFileProblem(file) + "." + stillLocked);
    return false;
}

// The attempt counts as a wrong one until the check has found it right.
bool passwordAccepted(StaffFailureDelay& delay, const std::string& hash,
                      const StaffSecret& password)
{
    delay.recordFailure();
    switch (checkStaffPassword(hash, password.c_str(), password.length())) {
    case PasswordCheck::Right: delay.recordSuccess(); return true;
    case PasswordCheck::Wrong:
        tellRefusal(std::string("Wrong password.") + stillLocked);
        return false;
    case PasswordCheck::Failed:
    default: tellRefusal(std::string(staffCheckFailed) + "." + stillLocked); return false;
    }
}

// The password is checked against launcher.pwd as it is once it has been typed, so that a
// password changed (or removed) while the dialog was open counts at once.
bool passwordMatchesTheFile(StaffFailureDelay& delay, const StaffSecret& password)
{
    StaffHashFile file = readStaffHashFile();
    switch (file.status) {
    case StaffHashFile::Absent: return true;
    case StaffHashFile::Ready: return passwordAccepted(delay, file.hash, password);
    case StaffHashFile::Unreadable:
    case StaffHashFile::Corrupt:
    default: return refusedForTheFile(file);
    }
}

} // namespace

bool askStaffAccess()
{
    StaffHashFile file = readStaffHashFile();
    switch (file.status) {
    case StaffHashFile::Absent: return true;
    case StaffHashFile::Ready: {
        StaffFailureDelay delay;
        StaffSecret password;
        return askPassword(delay, password) && passwordMatchesTheFile(delay, password);
    }
    case StaffHashFile::Unreadable:
    case StaffHashFile::Corrupt:
    default: return refusedForTheFile(file);
    }
}
