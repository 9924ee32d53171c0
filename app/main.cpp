#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"

// Arguments are not read: the launcher takes all it needs from launcher.cfg.
int main()
{
    initPrograms();
    TZentravoxApp launcherApp;
    launcherApp.run();
    cleanupPrograms();
    return 0;
}
