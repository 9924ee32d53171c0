#include "config/staffgate.h"

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_MsgBox
#include <tvision/tv.h>

#include <string>

#include "common/statuslinekeys.h"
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
bool askPassword(StaffSecret& password)
{
    TPasswordDialog* dialog = new TPasswordDialog;
    bool given = TProgram::deskTop->execView(dialog) == cmOK;
    if (given)
        dialog->takePassword(password);
    TObject::destroy(dialog);
    return given;
}

bool passwordAccepted(const std::string& hash)
{
    StaffSecret password;
    if (!askPassword(password))
        return false;
    switch (checkStaffPassword(hash, password.c_str(), password.length())) {
    case PasswordCheck::Right:
        return true;
    case PasswordCheck::Wrong:
        tellRefusal(std::string("Wrong password.") + stillLocked);
        return false;
    case PasswordCheck::Failed:
    default:
        tellRefusal(std::string(staffCheckFailed) + "." + stillLocked);
        return false;
    }
}

} // namespace

bool askStaffAccess()
{
    StaffHashFile file = readStaffHashFile();
    switch (file.status) {
    case StaffHashFile::Absent:
        return true;
    case StaffHashFile::Ready:
        return passwordAccepted(file.hash);
    case StaffHashFile::Unreadable:
    case StaffHashFile::Corrupt:
    default:
        tellRefusal(staffHashFileProblem(file) + "." + stillLocked);
        return false;
    }
}
