#include "catalogue/cataloguefile.h"

#include "catalogue/catalogue.h"
#include "catalogue/cataloguereader.h"
#include "fileio/dostextreader.h"
#include "fileio/dostextwriter.h"
#include "fileio/rewritejournal.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const catalogueHeader = "# Zentravox Launcher Configuration\n"
                                    "# Format: Program Name|Command|Working Directory Path\n"
                                    "\n";

bool writeField(DosTextWriter& file, const char* field)
{
    return file.write(field ? field : "");
}

bool writeEntry(DosTextWriter& file, const ProgramEntry& entry)
{
    return writeField(file, entry.name) && file.write("|") && writeField(file, entry.command) &&
           file.write("|") && writeField(file, entry.path) && file.write("\n");
}

bool writeEntries(DosTextWriter& file)
{
    for (short i = 0; i < programCount; ++i)
        if (!writeEntry(file, programs[i]))
            return false;
    return true;
}

// The hash of the file as a load would read it now; false when it cannot be read.
bool hashFileNow(std::uint64_t& hash)
{
    DosTextReader file;
    if (!file.open(catalogueFileName, maxCatalogueFileBytes))
        return false;
    std::vector<char> line(maxLineLength);
    while (file.getLine(line.data(), maxLineLength)) {
    }
    hash = file.contentHash();
    return !file.failed();
}

CatalogueFile::KnownFile savedFile(const DosTextWriter& writer)
{
    CatalogueFile::KnownFile saved;
    struct stat info {};
    saved.exists = ::stat(catalogueFileName, &info) == 0;
    if (saved.exists)
        saved.identity = identityOf(info);
    saved.hash = writer.contentHash();
    return saved;
}

// Moves the entries read into the catalogue, in their order, through the catalogue's own growth:
// what was there before is released first. Each entry hands its strings over, so nothing is
// copied again. None stays unallocated, as a load of an empty file leaves it.
void installEntries(std::deque<ProgramEntry>& entries)
{
    cleanupPrograms();
    for (ProgramEntry& entry : entries) {
        if (!ensureCapacity())
            return;
        ProgramEntry& installed = programs[programCount];
        std::swap(installed.name, entry.name);
        std::swap(installed.command, entry.command);
        std::swap(installed.path, entry.path);
        ++programCount;
    }
}

void takeEntry(ProgramEntry& entry, const CatalogueLine& line)
{
    entry.setName(line.name);
    entry.setCommand(line.command);
    entry.setPath(line.path);
}

CatalogueLoadReport::Outcome outcomeOf(const CatalogueReader& configFile, int entriesInFile)
{
    if (configFile.failed())
        return CatalogueLoadReport::ReadFailed;
    if (configFile.truncated())
        return CatalogueLoadReport::TooLarge;
    if (entriesInFile > maxProgramCapacity)
        return CatalogueLoadReport::TooManyEntries;
    return CatalogueLoadReport::Complete;
}

} // namespace

CatalogueFile catalogueFile;

// What one read of launcher.cfg found, held apart from the catalogue until it is installed.
struct CatalogueFile::Reading {
    // A deque, so that an entry never moves (nor copies its strings) once it is read.
    std::deque<ProgramEntry> entries;
    CatalogueLoadReport report;
    KnownFile known;
    bool complete = false;
};

const CatalogueLoadReport& CatalogueFile::load()
{
    finishInterruptedRewrite(catalogueFileName);
    Reading reading = read();
    install(reading);
    return loadReport;
}

bool CatalogueFile::loadIfComplete()
{
    Reading reading = read();
    if (!reading.complete)
        return false;
    install(reading);
    return true;
}

CatalogueFile::Reading CatalogueFile::read()
{
    Reading reading;
    CatalogueReader configFile;
    if (!configFile.open(catalogueFileName))
        return reading;
    reading.report.file = configFile.identity();
    // Entries that no longer fit are still counted, so that staff learn how many were left out.
    bool anyData = false;
    CatalogueLine line;
    while (configFile.next(line)) {
        anyData = true;
        if (line.kind != CatalogueLine::Entry)
            continue;
        ++reading.report.entriesInFile;
        if (reading.entries.size() < std::size_t(maxProgramCapacity))
            takeEntry(reading.entries.emplace_back(), line);
    }
    reading.known.exists = true;
    reading.known.identity = reading.report.file;
    reading.known.hash = configFile.contentHash();
    reading.report.outcome = outcomeOf(configFile, reading.report.entriesInFile);
    reading.complete = anyData && configFile.atLineStart() && !configFile.failed();
    return reading;
}

void CatalogueFile::install(Reading& reading)
{
    installEntries(reading.entries);
    loadReport = reading.report;
    knownFile = reading.known;
}

CatalogueSaveReport CatalogueFile::save()
{
    CatalogueSaveReport report;
    if (loadReport.outcome != CatalogueLoadReport::Complete) {
        report.outcome = CatalogueSaveReport::RefusedPartialLoad;
        return report;
    }
    DosTextWriter configFile;
    bool saved = configFile.open(catalogueFileName,
                                 DosTextWriter::FollowLink | DosTextWriter::KeepAttributes |
                                     DosTextWriter::EndsAtCtrlZ | DosTextWriter::Journaled) &&
                 configFile.write(catalogueHeader) && writeEntries(configFile) &&
                 configFile.commit();
    if (!saved) {
        report.outcome =
            configFile.targetDamaged() ? CatalogueSaveReport::Damaged : CatalogueSaveReport::Failed;
        report.error = configFile.errorNumber();
        report.refusal = configFile.refusal();
        return report;
    }
    knownFile = savedFile(configFile);
    return report;
}

bool CatalogueFile::changedOnDisk() const
{
    struct stat info {};
    if (::stat(catalogueFileName, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!knownFile.exists)
        return true;
    if (unchangedSince(knownFile.identity, info))
        return false;
    std::uint64_t hash = 0;
    return !hashFileNow(hash) || hash != knownFile.hash;
}

void loadConfig()
{
    catalogueFile.load();
}

void saveConfig()
{
    catalogueFile.save();
}
