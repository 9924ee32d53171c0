#include "app/tzentravoxapp.h"

#define Uses_TDeskTop
#define Uses_TDialog
#include <tvision/tv.h>

#include "info/taboutdialog.h"
#include "info/tchangelogdialog.h"

namespace {

// What the dialog ended with does not matter: both only show information.
void runInformationDialog(TDialog* dialog)
{
    TProgram::deskTop->execView(dialog);
    TObject::destroy(dialog);
}

} // namespace

void TZentravoxApp::showAbout()
{
    runInformationDialog(new TAboutDialog);
}

void TZentravoxApp::showChangelog()
{
    runInformationDialog(new TChangelogDialog);
}
