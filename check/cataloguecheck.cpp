#include "check/cataloguecheck.h"

#include <cerrno>

#include "catalogue/cataloguelimits.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/cataloguereader.h"
#include "catalogue/hotkeyrules.h"
#include "check/commandprogram.h"
#include "check/utf8.h"
#include "fileio/pathparts.h"

namespace {

const char byteOrderMark[] = "\xEF\xBB\xBF";

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// "the name", "the name and the path", "the name, the command and the path".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

} // namespace

CatalogueCheck::CatalogueCheck(std::string file, CheckSettings chosen)
    : fileName(std::move(file)), settings(std::move(chosen)),
      runDirectory(settings.baseDirectory.empty() ? ::directoryOf(fileName)
                                                  : settings.baseDirectory),
      files(settings.statFunction)
{
}

bool CatalogueCheck::run()
{
    CatalogueReader reader;
    errno = 0;
    if (!reader.open(fileName.c_str())) {
        error = errno;
        return false;
    }
    CatalogueLine line;
    while (reader.next(line)) {
        checkRead(line);
        if (line.kind != CatalogueLine::Entry)
            continue;
        Entry entry{line.lineNumber, line.name, line.command, line.path};
        checkEntry(entry, entryCount++);
    }
    if (reader.failed()) {
        error = errno ? errno : EIO;
        return false;
    }
    if (reader.truncated())
        report(CheckFinding::TooLarge, 0,
               "larger than " + std::to_string(maxCatalogueFileBytes / (1024 * 1024)) +
                   " MiB: the launcher reads only that much of it");
    if (entryCount == 0)
        report(CheckFinding::NoEntries, 0, "no entries: the launcher shows only \"<empty>\"");
    return true;
}

// What one read of the file tells, whatever kind of line it is.
void CatalogueCheck::checkRead(const CatalogueLine& line)
{
    if (line.lineNumber == 1 && !line.continuesLine &&
        std::string(line.text).compare(0, 3, byteOrderMark) == 0)
        report(CheckFinding::ByteOrderMark, 1,
               "begins with a byte-order mark, which the launcher takes for part of the line: "
               "a comment there is none, and an entry's name begins with it");
    if (line.heldNul)
        report(CheckFinding::NulByte, line.lineNumber,
               "holds a NUL byte: the launcher ignores the rest of the line");
    if (line.continuesLine && line.kind != CatalogueLine::Empty && line.lineNumber != splitLine) {
        splitLine = line.lineNumber;
        report(CheckFinding::LongLine, line.lineNumber,
               "longer than " + std::to_string(maxLineLength - 1) +
                   " characters: the launcher reads it in pieces, each taken as a line of its own");
    }
    if (line.kind == CatalogueLine::TooFewSeparators && !line.continuesLine)
        report(CheckFinding::SkippedLine, line.lineNumber, "skipped: fewer than two \"|\"");
}

void CatalogueCheck::checkEntry(const Entry& entry, int index)
{
    checkFields(entry);
    checkEncoding(entry);
    checkPlace(entry, index);
    checkDirectory(entry);
    checkProgram(entry);
    checkName(entry);
}

void CatalogueCheck::checkFields(const Entry& entry)
{
    if (entry.name.empty())
        report(CheckFinding::EmptyName, entry.lineNumber, "the entry has an empty name");
    if (entry.command.empty())
        report(CheckFinding::EmptyCommand, entry.lineNumber, "the entry has an empty command");
}

void CatalogueCheck::checkEncoding(const Entry& entry)
{
    if (!settings.utf8)
        return;
    std::vector<std::string> fields;
    if (!isUtf8(entry.name))
        fields.push_back("the name");
    if (!isUtf8(entry.command))
        fields.push_back("the command");
    if (!isUtf8(entry.path))
        fields.push_back("the path");
    if (!fields.empty())
        report(CheckFinding::NotUtf8, entry.lineNumber,
               "bytes that are not UTF-8 in " + listed(fields) +
                   ": the launcher shows each as a character of code page 437");
}

void CatalogueCheck::checkPlace(const Entry& entry, int index)
{
    if (index >= maxProgramCapacity)
        report(CheckFinding::NotLoaded, entry.lineNumber,
               "not loaded: the catalogue holds at most " + std::to_string(maxProgramCapacity) +
                   " entries");
    else if (index >= hotkeyCount)
        report(CheckFinding::NoHotkey, entry.lineNumber,
               "entry " + std::to_string(index + 1) + " has no hotkey (only the first " +
                   std::to_string(hotkeyCount) +
                   " have one): it starts only with the arrow keys and Enter");
}

void CatalogueCheck::checkDirectory(const Entry& entry)
{
    if (!entry.path.empty() && !files.isDirectory(directoryOf(entry)))
        report(CheckFinding::MissingDirectory, entry.lineNumber,
               "the working directory " + quoted(entry.path) + " does not exist");
}

void CatalogueCheck::checkProgram(const Entry& entry)
{
    std::string program = commandProgram(entry.command);
    if (!program.empty() && !programFound(program, settings.searchPath, directoryOf(entry), files))
        report(CheckFinding::MissingProgram, entry.lineNumber,
               "the command's program " + quoted(program) +
                   (program.find('/') == std::string::npos ? " is not on the PATH"
                                                           : " cannot be run"));
}

void CatalogueCheck::checkName(const Entry& entry)
{
    if (entry.name.empty())
        return;
    auto earlier = lineOfName.emplace(entry.name, entry.lineNumber);
    if (!earlier.second)
        report(CheckFinding::DuplicateName, entry.lineNumber,
               "the name " + quoted(entry.name) + " is also the name of the entry on line " +
                   std::to_string(earlier.first->second));
}

// Where the entry's command runs: its working directory, taken from where the launcher runs.
std::string CatalogueCheck::directoryOf(const Entry& entry) const
{
    if (entry.path.empty())
        return runDirectory;
    return entry.path[0] == '/' ? entry.path : runDirectory + "/" + entry.path;
}

void CatalogueCheck::report(CheckFinding::Kind kind, int lineNumber, const std::string& message)
{
    found.push_back({kind, lineNumber, message});
}
