#ifndef ZENTRAVOX_INFO_TCHANGELOGDIALOG_H
#define ZENTRAVOX_INFO_TCHANGELOGDIALOG_H

#define Uses_TDialog
#include <tvision/tv.h>

// The changelog, CHANGE.log in the current directory, in a scrolling viewer. The file is read
// while the dialog is built, so each new dialog shows the file as it is at that moment.
class TChangelogDialog : public TDialog {
public:
    TChangelogDialog() noexcept;
    ~TChangelogDialog() override;
};

#endif
