#ifndef ZENTRAVOX_INFO_TABOUTDIALOG_H
#define ZENTRAVOX_INFO_TABOUTDIALOG_H

#define Uses_TDialog
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

// The product name, the version and the credits, with an OK button.
class TAboutDialog : public TFittingDialog {
public:
    TAboutDialog() noexcept;
    ~TAboutDialog() override;

    // Runs the dialog with Enter and Alt-E released from the status line, so that Enter presses
    // the default button.
    ushort execute() override;
};

#endif
