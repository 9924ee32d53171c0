#include "support/launchershell.h"

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "catalogue/savedcatalogue.h"

// TProgInit is a virtual base, so the most derived class names the factories: the launcher's.
LauncherShellApp::LauncherShellApp() noexcept
    : TProgInit(&TZentravoxApp::initStatusLine, &TZentravoxApp::initMenuBar, &TProgram::initDeskTop)
{
}

void LauncherSurroundings::enter()
{
    scratch.enter();
    cleanupPrograms();
    initPrograms();
    // The empty catalogue is the one the (absent) file holds.
    rememberSavedCatalogue();
}

void LauncherSurroundings::leave()
{
    cleanupPrograms();
    scratch.leave();
}
