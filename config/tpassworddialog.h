#ifndef ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H
#define ZENTRAVOX_CONFIG_TPASSWORDDIALOG_H

#define Uses_TDialog
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

class StaffSecret;
class TMaskedInputLine;

// Asks for the staff password before the configuration manager opens: a masked input line,
// "~O~K" (the default button) and "~C~ancel".
class TPasswordDialog : public TFittingDialog {
public:
    TPasswordDialog();
    ~TPasswordDialog() override;

    // Runs with Enter and Alt-E free of the status line, so that Enter presses "~O~K".
    ushort execute() override;

    // Moves the typed password (at most maxStaffPasswordLength bytes) into secret and wipes the
    // input line, so that the password lives in one place only, which wipes itself in turn.
    void takePassword(StaffSecret& secret);

private:
    TMaskedInputLine* passwordInput;
};

#endif
