// Writes a go.bat with the launcher's own writer, for the MS-DOS kiosk loop's test:
//   writegobat FILE PATH COMMAND
// An empty PATH stands for an entry without a working directory.
#include <cstdio>

#include "catalogue/programentry.h"
#include "launcher/launchscript.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: writegobat FILE PATH COMMAND\n", stderr);
        return 2;
    }
    ProgramEntry entry;
    entry.setName("Stand-in");
    entry.setPath(argv[2]);
    entry.setCommand(argv[3]);
    if (!writeLaunchScript(argv[1], entry)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
