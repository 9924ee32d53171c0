/*
 * Builds a warning when the staff password file next to the catalogue can be read by other users,
 * and returns an empty string when there is nothing to warn of.
 */
#include "check/staffhashfilemode.h"

#include <cstdio>

#include "fileio/pathparts.h"
#include "fileio/readablebyothers.h"

namespace {

// The name the launcher gives it; zentravox-check links nothing of the staff password itself.
const char* const staffHashFileName = "launcher.pwd";

std::string besideCatalogue(const std::string& catalogueFileName)
{
    const std::string directory = directoryOf(catalogueFileName);
    // The root is emptied first, so that "/" gives "/launcher.pwd" and not a double slash; the
    // current directory gives the bare name.
    return directory == "." ? staffHashFileName
                            : (directory == "/" ? "" : directory) + "/" + staffHashFileName;
}

std::string octal(mode_t mode)
{
    // Room for seven digits and the NUL; permission bits 644 come out as "0644".
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode));
    return text;
}

} // namespace

std::string exposedStaffHashFileWarning(const std::string& catalogueFileName)
{
    const std::string path = besideCatalogue(catalogueFileName);
    mode_t mode = 0;
    if (!readableByOthers(path.c_str(), mode))
        return "";
    return path + ": other users may read it (mode " + octal(mode) +
           "), and with it guess at the staff password offline, at full speed and without the "
           "launcher's delay after wrong passwords; make it its owner's alone: chmod 600 " +
           path;
}
