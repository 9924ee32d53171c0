#include "catalogue/configfile.h"

#include "catalogue/catalogue.h"
#include "catalogue/configreader.h"
#include "catalogue/savedcatalogue.h"
#include "common/dostextwriter.h"


const char* const configFileName = "launcher.cfg";

namespace {

const char* const configHeader =
    "# Zentravox Launcher Configuration\n"
    "# Format: Program Name|Command|Working Directory Path\n"
    "\n";

// False when the catalogue is full and the entry was refused.
bool appendEntry(const char* name, const char* command, const char* path)
{
    if (!ensureCapacity())
        return false;
    ProgramEntry& entry = programs[programCount];
    entry.setName(name);
    entry.setCommand(command);
    entry.setPath(path);
    ++programCount;
    return true;
}

bool writeField(DosTextWriter& file, const char* field)
{
    return file.write(field ? field : "");
}

bool writeEntry(DosTextWriter& file, const ProgramEntry& entry)
{
    return writeField(file, entry.name) && file.write("|") && writeField(file, entry.command) &&
           file.write("|") && writeField(file, entry.path) && file.write("\n");
}

} // namespace

void loadConfig()
{
    // Whatever the load ends with is the catalogue the file holds now.
    struct RememberOnReturn {
        ~RememberOnReturn() { rememberSavedCatalogue(); }
    } remember;
    cleanupPrograms();
    ConfigReader configFile;
    if (!configFile.open(configFileName))
        return;
    ConfigLine line;
    while (configFile.next(line)) {
        if (line.kind != ConfigLine::Entry)
            continue;
        if (!appendEntry(line.name, line.command, line.path))
            break;
    }
}

bool saveConfig()
{
    DosTextWriter configFile;
    if (!configFile.open(configFileName) ||
        !configFile.write(configHeader))
        return false;
    for (short i = 0; i < programCount; ++i)
        if (!writeEntry(configFile, programs[i]))
            return false;
    if (!configFile.commit())
        return false;
    rememberSavedCatalogue();
    return true;
}
