/*
 * Fills the shared programs array from launcher.cfg and writes it back. A load empties the array,
 * appends each line that parses as an entry, and leaves its result in loadReport. A save looks at
 * that result before it opens the file, so a load that kept only part of the entries blocks saving
 * until a later load is complete. Both reports are reset at the start of their operation.
 */
#include "catalogue/configfile.h"

#include "catalogue/catalogue.h"
#include "catalogue/configreader.h"
#include "common/dostextwriter.h"

namespace {

const char* const configHeader =
    "# Zentravox Launcher Configuration\n"
    "# Format: Program Name|Command|Working Directory Path\n"
    "\n";

// False when the catalogue is full and the entry was refused.
bool appendEntry(const char* name, const char* command, const char* path)
{
    // Room is made before the reference is taken, because growing may move the array.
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

ConfigLoadReport loadReport;
ConfigSaveReport saveReport;

} // namespace

void loadConfig()
{
    cleanupPrograms();
    loadReport = ConfigLoadReport();
    ConfigReader configFile;
    if (!configFile.open(configFileName))
        return;
    loadReport.file = configFile.identity();
    // Entries that no longer fit are still counted, so that staff learn how many were left out.
    bool full = false;
    ConfigLine line;
    while (configFile.next(line)) {
        if (line.kind != ConfigLine::Entry)
            continue;
        ++loadReport.entriesInFile;
        // After one refusal no later entry is tried, so the catalogue keeps the file's first
        // entries in order: of 20481, it takes 20480.
        full = full || !appendEntry(line.name, line.command, line.path);
    }
    // A read error or a size cut outranks a full catalogue, since the entry count may then be
    // short.
    if (configFile.failed())
        loadReport.outcome = ConfigLoadReport::ReadFailed;
    else if (configFile.truncated())
        loadReport.outcome = ConfigLoadReport::TooLarge;
    else if (full)
        loadReport.outcome = ConfigLoadReport::TooManyEntries;
}

const ConfigLoadReport& lastConfigLoad()
{
    return loadReport;
}

bool saveConfig()
{
    saveReport = ConfigSaveReport();
    if (loadReport.outcome != ConfigLoadReport::Complete) {
        saveReport.outcome = ConfigSaveReport::RefusedPartialLoad;
        return false;
    }
    DosTextWriter configFile;
    // The && chain stops at the first failure, so commit() is reached only after the header and
    // every entry were written.
    bool saved = configFile.open(configFileName,
                                 DosTextWriter::FollowLink | DosTextWriter::KeepAttributes |
                                     DosTextWriter::CommentsIgnored) &&
                 configFile.write(configHeader) && writeEntries(configFile) && configFile.commit();
    if (!saved) {
        saveReport.outcome =
            configFile.targetDamaged() ? ConfigSaveReport::Damaged : ConfigSaveReport::Failed;
        saveReport.error = configFile.errorNumber();
        return false;
    }
    return true;
}

const ConfigSaveReport& lastConfigSave()
{
    return saveReport;
}
