#include "app/tzentravoxapp.h"

// Opens the configuration manager; it arrives with its own change.
void TZentravoxApp::editConfig()
{
}
