#include "app/tzentravoxapp.h"

// The Help menu's windows; they arrive with their own change.
void TZentravoxApp::showAbout()
{
}

void TZentravoxApp::showChangelog()
{
}
