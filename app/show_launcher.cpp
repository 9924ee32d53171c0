#include "app/tzentravoxapp.h"

// The launcher cycle; the launcher dialog arrives with its own change.
void TZentravoxApp::showLauncher()
{
}
