#include "check/cataloguecheck.h"

#include <cerrno>

#include <sys/stat.h>

#include "catalogue/cataloguelimit.h"
#include "catalogue/configfile.h"
#include "catalogue/configreader.h"
#include "catalogue/hotkeyrules.h"
#include "check/commandprogram.h"

namespace {

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string directoryPart(const std::string& fileName)
{
    std::string::size_type slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

bool isDirectory(const std::string& name)
{
    struct stat status;
    return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

CatalogueCheck::CatalogueCheck(std::string file, std::string path)
    : fileName(std::move(file)), searchPath(std::move(path)), catalogueDirectory(directoryPart(fileName))
{
}

bool CatalogueCheck::run()
{
    ConfigReader reader;
    errno = 0;
    if (!reader.open(fileName.c_str())) {
        error = errno;
        return false;
    }
    ConfigLine line;
    int splitLine = 0;
    while (reader.next(line)) {
        if (line.heldNul)
            report(line.lineNumber, "holds a NUL byte: the launcher ignores the rest of the line");
        if (line.continuesLine && line.kind != ConfigLine::Empty && line.lineNumber != splitLine) {
            splitLine = line.lineNumber;
            report(line.lineNumber, "longer than " + std::to_string(maxLineLength - 1) +
                                        " characters: the launcher reads it in pieces, each "
                                        "taken as a line of its own");
        }
        if (line.kind == ConfigLine::TooFewSeparators && !line.continuesLine)
            report(line.lineNumber, "skipped: fewer than two \"|\"");
        if (line.kind != ConfigLine::Entry)
            continue;
        Entry entry {line.lineNumber, line.name, line.command, line.path};
        checkEntry(entry, entryCount++);
    }
    if (reader.failed()) {
        error = errno ? errno : EIO;
        return false;
    }
    return true;
}

void CatalogueCheck::checkEntry(const Entry& entry, int index)
{
    checkFields(entry);
    checkPlace(entry, index);
    checkDirectory(entry);
    checkProgram(entry);
    checkName(entry);
}

void CatalogueCheck::checkFields(const Entry& entry)
{
    if (entry.name.empty())
        report(entry.lineNumber, "the entry has an empty name");
    if (entry.command.empty())
        report(entry.lineNumber, "the entry has an empty command");
}

void CatalogueCheck::checkPlace(const Entry& entry, int index)
{
    if (index >= MAX_PROGRAM_CAPACITY)
        report(entry.lineNumber, "not loaded: the catalogue holds at most " +
                                     std::to_string(MAX_PROGRAM_CAPACITY) + " entries");
    else if (index >= HOTKEY_COUNT)
        report(entry.lineNumber, "entry " + std::to_string(index + 1) + " has no hotkey (only the first " +
                                     std::to_string(HOTKEY_COUNT) +
                                     " have one): it starts only with the arrow keys and Enter");
}

void CatalogueCheck::checkDirectory(const Entry& entry)
{
    if (!entry.path.empty() && !isDirectory(directoryOf(entry)))
        report(entry.lineNumber, "the working directory " + quoted(entry.path) + " does not exist");
}

void CatalogueCheck::checkProgram(const Entry& entry)
{
    std::string program = commandProgram(entry.command);
    if (!program.empty() && !programFound(program, searchPath, directoryOf(entry)))
        report(entry.lineNumber, "the command's program " + quoted(program) +
                                     (program.find('/') == std::string::npos ? " is not on the PATH"
                                                                             : " cannot be run"));
}

void CatalogueCheck::checkName(const Entry& entry)
{
    if (entry.name.empty())
        return;
    auto earlier = lineOfName.emplace(entry.name, entry.lineNumber);
    if (!earlier.second)
        report(entry.lineNumber, "the name " + quoted(entry.name) +
                                     " is also the name of the entry on line " +
                                     std::to_string(earlier.first->second));
}

// Where the entry's command runs: its working directory, taken from the catalogue's directory.
std::string CatalogueCheck::directoryOf(const Entry& entry) const
{
    if (entry.path.empty())
        return catalogueDirectory;
    return entry.path[0] == '/' ? entry.path : catalogueDirectory + "/" + entry.path;
}

void CatalogueCheck::report(int lineNumber, const std::string& message)
{
    found.push_back({lineNumber, message});
}
