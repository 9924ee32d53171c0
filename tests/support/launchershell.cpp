#include "support/launchershell.h"

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"

// TProgInit is a virtual base, so the most derived class names the factories: the launcher's.
LauncherShellApp::LauncherShellApp() noexcept
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
}

void LauncherSurroundings::enter()
{
    scratch.enter();
    stateHome.enter();
    // The load of the (absent) file leaves nothing of an earlier test's file behind.
    loadConfig();
    initPrograms();
}

void LauncherSurroundings::leave()
{
    cleanupPrograms();
    stateHome.leave();
    scratch.leave();
}
