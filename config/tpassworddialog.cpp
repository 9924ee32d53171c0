#include "config/tpassworddialog.h"

#define Uses_TButton
#define Uses_TLabel
#define Uses_TRect
#include <tvision/tv.h>

#include "common/statuslinekeys.h"
#include "config/tmaskedinputline.h"
#include "staff/staffsecret.h"

TPasswordDialog::TPasswordDialog()
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(20, 7, 60, 16), "Staff Password")
{
    passwordInput = new TMaskedInputLine(TRect(2, 3, 38, 4), StaffSecret::capacity);
    insert(new TLabel(TRect(2, 2, 14, 3), "~P~assword:", passwordInput));
    insert(passwordInput);
    insert(new TButton(TRect(9, 6, 19, 8), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(21, 6, 31, 8), "~C~ancel", cmCancel, bfNormal));
    passwordInput->select();
}

TPasswordDialog::~TPasswordDialog() {}

ushort TPasswordDialog::execute()
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    return TFittingDialog::execute();
}

void TPasswordDialog::takePassword(StaffSecret& secret)
{
    passwordInput->getData(secret.buffer());
    passwordInput->wipe();
    passwordInput->drawView();
}
