#include "catalogue/cataloguefile.h"

#include "catalogue/catalogue.h"
#include "catalogue/cataloguereader.h"
#include "fileio/dostextreader.h"
#include "fileio/dostextwriter.h"
#include "fileio/rewritejournal.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

const char* const catalogueHeader = "# Zentravox Launcher Configuration\n"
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

// The catalogue's array, set aside for the time of a read into an empty catalogue: it is put
// back with restore(), or else released with this.
class CatalogueSetAside {
public:
    CatalogueSetAside() { swapWithCatalogue(); }
    ~CatalogueSetAside() { delete[] array; }
    CatalogueSetAside(const CatalogueSetAside&) = delete;
    CatalogueSetAside& operator=(const CatalogueSetAside&) = delete;
    // Puts it back; what the catalogue held meanwhile is released with this.
    void restore() { swapWithCatalogue(); }

private:
    void swapWithCatalogue()
    {
        std::swap(array, programs);
        std::swap(count, programCount);
        std::swap(capacity, programCapacity);
    }

    ProgramEntry* array = nullptr;
    short count = 0;
    short capacity = 0;
};

} // namespace

CatalogueFile catalogueFile;

const CatalogueLoadReport& CatalogueFile::load()
{
    cleanupPrograms();
    finishInterruptedRewrite(catalogueFileName);
    read();
    return loadReport;
}

bool CatalogueFile::loadIfComplete()
{
    // The shown catalogue, and what is known of its load, wait aside while the file is read into
    // an empty catalogue.
    CatalogueSetAside shown;
    const CatalogueFile shownFile = *this;
    bool complete = read();
    if (!complete) {
        shown.restore();
        *this = shownFile;
    }
    return complete;
}

bool CatalogueFile::read()
{
    loadReport = CatalogueLoadReport();
    knownFile = KnownFile();
    CatalogueReader configFile;
    if (!configFile.open(catalogueFileName))
        return false;
    loadReport.file = configFile.identity();
    // Entries that no longer fit are still counted, so that staff learn how many were left out.
    bool full = false;
    bool anyData = false;
    CatalogueLine line;
    while (configFile.next(line)) {
        anyData = true;
        if (line.kind != CatalogueLine::Entry)
            continue;
        ++loadReport.entriesInFile;
        full = full || !appendEntry(line.name, line.command, line.path);
    }
    knownFile.exists = true;
    knownFile.identity = loadReport.file;
    knownFile.hash = configFile.contentHash();
    if (configFile.failed())
        loadReport.outcome = CatalogueLoadReport::ReadFailed;
    else if (configFile.truncated())
        loadReport.outcome = CatalogueLoadReport::TooLarge;
    else if (full)
        loadReport.outcome = CatalogueLoadReport::TooManyEntries;
    return anyData && configFile.atLineStart() && !configFile.failed();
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
