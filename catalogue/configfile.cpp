#include "catalogue/configfile.h"

#include "catalogue/catalogue.h"
#include "catalogue/savedcatalogue.h"
#include "common/dostextreader.h"
#include "common/dostextwriter.h"

#include <cstring>
#include <memory>


const char* const configFileName = "launcher.cfg";

namespace {

const char* const configHeader =
    "# Zentravox Launcher Configuration\n"
    "# Format: Program Name|Command|Working Directory Path\n"
    "\n";

void dropLineEnd(char* line)
{
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = '\0';
}

// Cuts an entry line into its three fields in place, at its first two '|'. False for a line
// that is not an entry: empty, a comment, or fewer than two '|'.
bool splitEntryLine(char* line, char*& command, char*& path)
{
    if (line[0] == '\0' || line[0] == '#')
        return false;
    char* nameEnd = std::strchr(line, '|');
    if (!nameEnd)
        return false;
    char* commandEnd = std::strchr(nameEnd + 1, '|');
    if (!commandEnd)
        return false;
    *nameEnd = '\0';
    *commandEnd = '\0';
    command = nameEnd + 1;
    path = commandEnd + 1;
    return true;
}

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
    DosTextReader configFile;
    if (!configFile.open(configFileName))
        return;
    std::unique_ptr<char[]> line(new char[maxLineLength]);
    while (configFile.getLine(line.get(), maxLineLength)) {
        dropLineEnd(line.get());
        char* command;
        char* path;
        if (!splitEntryLine(line.get(), command, path))
            continue;
        if (!appendEntry(line.get(), command, path))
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
