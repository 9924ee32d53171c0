#ifndef ZENTRAVOX_INFO_TCHANGELOGDIALOG_H
#define ZENTRAVOX_INFO_TCHANGELOGDIALOG_H

#define Uses_TDialog
#include <tvision/tv.h>

#include "common/tfittingdialog.h"

// The changelog, CHANGE.log in the current directory, in a scrolling viewer. The file is read
// while the dialog is built, so each new dialog shows the file as it is at that moment.
class TChangelogDialog : public TFittingDialog {
public:
    TChangelogDialog() noexcept;
    ~TChangelogDialog() override;
};

#endif
