// zentravox-check: checks a launcher.cfg before it goes out to the kiosks, with the launcher's
// own reading rules, and reports what the launcher would skip or could not start.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/cataloguefile.h"
#include "check/cataloguecheck.h"
#include "check/checkarguments.h"
#include "check/filelookup.h"
#include "check/findingreport.h"
#include "check/staffhashfilemode.h"
#include "check/terminaltext.h"

namespace {

const char* const checkProgramName = "zentravox-check";

// As the manual page tells them.
enum ExitStatus { Clean = 0, Warnings = 1, Trouble = 2 };

void printHelp()
{
    std::printf("Usage: %s [--base DIR] [FILE]\n"
                "Check a Zentravox launcher catalogue (by default ./%s) with the launcher's own\n"
                "rules and report what the launcher would skip or cut, or could not start.\n"
                "Each kind of finding is told once, with how often it occurs and where.\n"
                "A launcher.pwd beside FILE that others may read is warned of too.\n"
                "\n"
                "  --base DIR, --base=DIR  take relative working directories and programs from\n"
                "                          DIR, where the launcher will run, instead of from the\n"
                "                          directory that holds FILE\n"
                "  --help                  show this help and exit\n"
                "  --version               show the version and exit\n"
                "\n"
                "Exit status: 0 when the catalogue is clean, 1 when there are warnings, 2 when\n"
                "FILE cannot be read or the arguments are wrong.\n",
                checkProgramName, catalogueFileName);
}

// Goes to stderr, so that stdout carries findings only, and returns the exit status so that
// callers can return the call itself.
int refuse(const std::string& problem, bool utf8)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", checkProgramName,
                 terminalSafe(problem, utf8).c_str(), checkProgramName);
    return Trouble;
}

int check(const CheckArguments& arguments, bool utf8)
{
    // Refused before the catalogue is read, since relative paths looked up under a missing base
    // would give misleading findings. An empty base is passed on untested.
    if (!arguments.baseDirectory.empty() && !FileLookup().isDirectory(arguments.baseDirectory))
        return refuse("the base " + arguments.baseDirectory + " is no directory", utf8);
    CheckSettings settings;
    // getenv gives null for an unset variable, and a std::string must not be made from null.
    const char* searchPath = std::getenv("PATH");
    settings.searchPath = searchPath ? searchPath : "";
    settings.baseDirectory = arguments.baseDirectory;
    settings.utf8 = utf8;
    CatalogueCheck catalogue(arguments.fileName, settings);
    // run() comes before findings() and errorNumber(). Its result is only acted on further down,
    // so that findings gathered before a failed read are still printed.
    const bool read = catalogue.run();
    // The newline stays outside terminalSafe, which would turn it into \x0A.
    for (const std::string& line : reportLines(arguments.fileName, catalogue.findings()))
        std::printf("%s\n", terminalSafe(line, utf8).c_str());
    const std::string exposedHash = exposedStaffHashFileWarning(arguments.fileName);
    if (!exposedHash.empty())
        std::printf("%s\n", terminalSafe(exposedHash, utf8).c_str());
    // Tested ahead of the warnings, so an unreadable file ends with 2 even when findings were
    // printed.
    if (!read) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", checkProgramName,
                     terminalSafe(arguments.fileName, utf8).c_str(),
                     std::strerror(catalogue.errorNumber()));
        return Trouble;
    }
    // Both sources must be empty for 0: a catalogue without findings beside an exposed hash file
    // still ends with 1.
    return catalogue.findings().empty() && exposedHash.empty() ? Clean : Warnings;
}

} // namespace

int main(int argc, char** argv)
{
    // A program starts in the "C" locale, so localeIsUtf8 gives the environment's answer only
    // after this call. Without it, accented letters in a UTF-8 terminal would come out as \xHH.
    // The other locale categories keep their defaults.
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = localeIsUtf8();
    const CheckArguments arguments = parseCheckArguments(argc, argv);
    switch (arguments.action) {
    case CheckArguments::ShowHelp: printHelp(); return Clean;
    case CheckArguments::ShowVersion:
        std::printf("%s %s\n", checkProgramName, ZX_VERSION);
        return Clean;
    case CheckArguments::Wrong: return refuse(arguments.problem, utf8);
    // Leaves the switch for the check below; the other actions have returned by then.
    case CheckArguments::Check: break;
    }
    return check(arguments, utf8);
}
