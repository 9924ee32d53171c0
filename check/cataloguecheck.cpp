/*
 * Turns a catalogue into a list of findings, one read at a time. run sends each read through
 * checkRead and, when it is an entry, on to checkEntry, whose checks append what they find through
 * report. A NUL byte is the exception: its finding waits in nulLine and nulFindingAt until the
 * next read, or the end of the file, settles its wording, and tellNul then inserts it at its
 * place. Counters, names and findings are not reset, so an object serves for one run.
 */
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

} // namespace

// The parameters have been moved from by the time runDirectory is set, so it reads the members;
// this relies on fileName and settings being declared before it. The leading :: picks the free
// function over the member of the same name.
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
    // Cleared so that a value found after a failed read belongs to this run; when there is still
    // none, EIO stands in for it below.
    errno = 0;
    if (!reader.open(fileName.c_str())) {
        error = errno;
        return false;
    }
    CatalogueLine line;
    while (reader.next(line)) {
        // Settled before checkRead, which may note a NUL of its own in the same two fields. Only
        // this read shows whether the line of the previous one goes on.
        if (nulLine != 0)
            tellNul(line.continuesLine);
        checkRead(line);
        if (line.kind != CatalogueLine::Entry)
            continue;
        Entry entry{line.lineNumber, line.name, line.command, line.path};
        // The index counts entries from 0, not lines: comments, empty lines and skipped lines take
        // no place in the catalogue.
        checkEntry(entry, entryCount++);
    }
    // A NUL in the last read has no later read to settle it, so its line ends there.
    if (nulLine != 0)
        tellNul(false);
    // Tested only after the loop, since next returns false both at the end of the file and on an
    // error. The findings made so far are kept.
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
    if (line.heldNul) {
        // Remembers the place and not the finding: with 4 findings so far it is 4, and whatever
        // else this line yields lands behind it once tellNul inserts there.
        nulFindingAt = found.size();
        nulLine = line.lineNumber;
    }
    // splitLine keeps this to one finding a line: 3000 characters come as 1023, 1023 and 954, two
    // continuations but one report. A line of exactly 1023 leaves just its line end for the next
    // read, which is Empty and loses nothing.
    if (line.continuesLine && line.kind != CatalogueLine::Empty && line.lineNumber != splitLine) {
        splitLine = line.lineNumber;
        report(CheckFinding::LongLine, line.lineNumber,
               "longer than " + std::to_string(maxLineLength - 1) +
                   " characters: the launcher reads it in pieces, each taken as a line of its own");
    }
    // A later piece without separators is not told as skipped, because the finding for the long
    // line already covers it.
    if (line.kind == CatalogueLine::TooFewSeparators && !line.continuesLine)
        report(CheckFinding::SkippedLine, line.lineNumber, "skipped: fewer than two \"|\"");
}

// A NUL ends the text of its read, not the line: where the line goes on past the read, the
// launcher takes the rest as a line of its own.
void CatalogueCheck::tellNul(bool lineGoesOn)
{
    CheckFinding finding{CheckFinding::NulByte, nulLine,
                         "holds a NUL byte: the launcher ignores the rest of the line"};
    if (lineGoesOn) {
        finding.kind = CheckFinding::NulByteCut;
        finding.message = "holds a NUL byte: the launcher ignores what follows it up to the end "
                          "of its piece of " +
                          std::to_string(maxLineLength - 1) +
                          " characters, and takes the rest of the line as a line of its own";
    }
    // Inserting keeps the findings in line order, although this one is made a read late. The saved
    // index still holds because findings are otherwise only appended and no second NUL can be
    // waiting.
    found.insert(found.begin() + std::ptrdiff_t(nulFindingAt), finding);
    nulLine = 0;
}

// The order of the calls is the order of an entry's findings, and so decides which kind a report
// shows first.
void CatalogueCheck::checkEntry(const Entry& entry, int index)
{
    checkFields(entry);
    checkEncoding(entry);
    checkPlace(entry, index);
    checkDirectory(entry);
    checkProgram(entry);
    checkName(entry);
}

// An empty path is no finding: such an entry runs in runDirectory.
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
    // Pairs each field with its own kind, so one entry can yield up to three findings here. The
    // texts are references into entry and are not copied.
    const struct {
        CheckFinding::Kind kind;
        const std::string& text;
        const char* field;
    } fields[] = {{CheckFinding::NotUtf8Name, entry.name, "the name"},
                  {CheckFinding::NotUtf8Command, entry.command, "the command"},
                  {CheckFinding::NotUtf8Path, entry.path, "the path"}};
    for (const auto& field : fields)
        if (!isUtf8(field.text))
            report(field.kind, entry.lineNumber,
                   std::string("bytes that are not UTF-8 in ") + field.field +
                       ": the launcher shows each as a character of code page 437");
}

void CatalogueCheck::checkPlace(const Entry& entry, int index)
{
    // Tested before the hotkey limit, so that an entry which is not loaded is not also told to
    // lack a hotkey. Index 35 is the last with a hotkey; index 36 is reported as entry 37.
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
    // An empty program means that the command cannot be judged without a shell, or needs no
    // program, so nothing is reported.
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
    // With runDirectory "/srv", the path "tools" gives "/srv/tools", while "/opt" stays as it is.
    return entry.path[0] == '/' ? entry.path : runDirectory + "/" + entry.path;
}

void CatalogueCheck::report(CheckFinding::Kind kind, int lineNumber, const std::string& message)
{
    found.push_back({kind, lineNumber, message});
}
