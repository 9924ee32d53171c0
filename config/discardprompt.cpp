/*
 * Builds a small modal confirmation box, runs it on the desktop and reduces its closing command to
 * a yes or no.
 */
#include "config/discardprompt.h"

#define Uses_TButton
#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TProgram
#define Uses_TRect
#define Uses_TStaticText
#include <tvision/tv.h>

bool discardConfirmed()
{
    TDialog* box = new TDialog(TRect(0, 0, 40, 9), "Confirm");
    box->options |= ofCentered;
    box->insert(new TStaticText(TRect(3, 2, 38, 6), "Discard unsaved changes?"));
    box->insert(new TButton(TRect(9, 6, 19, 8), "~Y~es", cmYes, bfNormal));
    TButton* no = new TButton(TRect(21, 6, 31, 8), "~N~o", cmNo, bfNormal);
    box->insert(no);
    no->select();
    ushort answer = TProgram::deskTop->execView(box);
    TObject::destroy(box);
    // Esc ends the box with cmCancel, so it counts as No.
    return answer == cmYes;
}
