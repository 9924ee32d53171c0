#ifndef TVISION_TDIALOG_H
#define TVISION_TDIALOG_H

#include <tvision/twindow.h>

const int dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2;

class TDialog : public TWindow {
public:
    static const char* const name;

    TDialog(const TRect& bounds, TStringView aTitle) noexcept;

    TPalette& getPalette() const override;
    // Esc becomes cmCancel, Enter the default button's broadcast (cmDefault); cmOK, cmCancel,
    // cmYes and cmNo end a modal dialog.
    void handleEvent(TEvent& event) override;
    // cmCancel is accepted without asking the subviews.
    Boolean valid(ushort command) override;
};

#endif
