// zentravox-check: checks a launcher.cfg before it goes out to the kiosks, with the launcher's
// own reading rules, and reports what the launcher would skip or could not start.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/configfile.h"
#include "check/cataloguecheck.h"

namespace {

const char* const programName = "zentravox-check";

enum ExitStatus { Clean = 0, Warnings = 1, Unreadable = 2 };

void printUsage(std::FILE* out)
{
    std::fprintf(out,
                 "Usage: %s [FILE]\n"
                 "Checks a catalogue (by default ./%s) with the launcher's rules and reports, one\n"
                 "line each, what the launcher would skip or could not start. Exit status 0 when it\n"
                 "is clean, 1 with warnings, 2 when it cannot be read.\n",
                 programName, configFileName);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return Clean;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
        printUsage(stderr);
        return Unreadable;
    }
    std::string fileName = argc == 2 ? argv[1] : configFileName;
    const char* searchPath = std::getenv("PATH");
    CatalogueCheck check(fileName, searchPath ? searchPath : "");
    bool read = check.run();
    for (const CheckFinding& finding : check.findings())
        std::printf("%s:%d: %s\n", fileName.c_str(), finding.lineNumber, finding.message.c_str());
    if (!read) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", programName, fileName.c_str(),
                     std::strerror(check.errorNumber()));
        return Unreadable;
    }
    return check.findings().empty() ? Clean : Warnings;
}
