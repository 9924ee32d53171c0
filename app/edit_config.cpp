#include "app/tzentravoxapp.h"

#define Uses_TDeskTop
#include <tvision/tv.h>

#include "config/staffgate.h"
#include "config/tconfigdialog.h"

// Runs the configuration manager over the desktop. What it ended with does not matter here: the
// catalogue in memory already holds every change, saved or not.
void TZentravoxApp::editConfig()
{
    if (!askStaffAccess())
        return;
    TConfigDialog* dialog = new TConfigDialog();
    deskTop->execView(dialog);
    TObject::destroy(dialog);
}
