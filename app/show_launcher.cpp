#include "app/tzentravoxapp.h"

#define Uses_TDeskTop
#define Uses_TObject
#include <tvision/tv.h>

#include "common/zentravox.h"
#include "launcher/tlauncherdialog.h"

namespace {

// Runs a fresh launcher (it reads launcher.cfg as it is built) and returns how it ended. A
// launch does not come back here: the process ends inside the dialog.
ushort runLauncherOnce()
{
    TLauncherDialog* launcher = new TLauncherDialog;
    ushort result = TProgram::deskTop->execView(launcher);
    TObject::destroy(launcher);
    return result;
}

} // namespace

// The launcher cycle: Alt-E leads through the configuration manager back to a new launcher,
// Alt-X ends the program, anything else (Esc, the close icon) leaves the bare desktop.
void TZentravoxApp::showLauncher()
{
    ushort result;
    while ((result = runLauncherOnce()) == cmEditConfig)
        editConfig();
    if (result == cmQuit) {
        TEvent quit;
        quit.what = evCommand;
        quit.message.command = cmQuit;
        quit.message.infoPtr = nullptr;
        handleEvent(quit);
    }
}
