#include <cstring>

#include "app/tzentravoxapp.h"
#include "catalogue/catalogue.h"
#include "fileio/programtexts.h"

namespace {

const char* const helpText =
    "Usage: zentravox\n"
    "Shows the programs of launcher.cfg in the current directory in a full-screen list. The\n"
    "one chosen is written to go.bat, for the kiosk loop (zentravox-kiosk) to run it, and the\n"
    "launcher ends. Needs a terminal of at least 80 x 25 cells.\n"
    "\n"
    "Arguments are ignored, but for one of these alone:\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when ended or launched, 1 when the terminal cannot be used.\n"
    "See zentravox(1).\n";

// Exactly "--help" or "--version" as the only argument is answered; any other arguments are
// ignored, as they always were: the launcher takes all it needs from launcher.cfg.
bool isOnlyArgument(int argc, char** argv, const char* option)
{
    return argc == 2 && std::strcmp(argv[1], option) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (isOnlyArgument(argc, argv, "--help"))
        return printProgramHelp("zentravox", helpText) ? 0 : 1;
    if (isOnlyArgument(argc, argv, "--version"))
        return printProgramVersion("zentravox") ? 0 : 1;
    initPrograms();
    TZentravoxApp launcherApp;
    launcherApp.run();
    cleanupPrograms();
    return 0;
}
