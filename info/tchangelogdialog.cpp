#include "info/tchangelogdialog.h"

#define Uses_TRect
#define Uses_TScrollBar
#include <tvision/tv.h>

#include "info/tfileviewer.h"

// Enter and Alt-E stay with the status line here: the dialog gives them no meaning.
TChangelogDialog::TChangelogDialog() noexcept
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(5, 2, 75, 20), "Changelog")
{
    TRect inside = getExtent();
    inside.grow(-1, -1);
    TScrollBar* vScrollBar = standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hScrollBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    insert(new TFileViewer(inside, hScrollBar, vScrollBar, "CHANGE.log"));
}

TChangelogDialog::~TChangelogDialog() {}
