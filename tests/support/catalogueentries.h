#ifndef ZENTRAVOX_TESTS_SUPPORT_CATALOGUEENTRIES_H
#define ZENTRAVOX_TESTS_SUPPORT_CATALOGUEENTRIES_H

#include <ostream>
#include <string>
#include <vector>

// One catalogue entry as a test writes it and reads it back.
struct CatalogueEntry {
    std::string name, command, path;

    bool operator==(const CatalogueEntry& other) const
    {
        return name == other.name && command == other.command && path == other.path;
    }
};
std::ostream& operator<<(std::ostream& out, const CatalogueEntry& entry);

using CatalogueEntries = std::vector<CatalogueEntry>;

// Entries "Program 0" .. "Program count-1", with the commands "run-0" .. and the paths "dir-0" ..
CatalogueEntries numberedEntries(int count);

// Replaces the catalogue in memory with the entries, as the configuration manager's changes
// would; with none it is left unallocated. launcher.cfg is not touched.
void setCatalogue(const CatalogueEntries& entries);
// The catalogue in memory. A null field fails the test: loading and editing never leave one.
CatalogueEntries catalogueEntries();

// An entry as a line of launcher.cfg holds it: "name|command|path".
std::string catalogueLine(const CatalogueEntry& entry);
// The catalogue in memory as such lines.
std::vector<std::string> catalogueLines();

// launcher.cfg holding just these entries, each line ended by CR LF.
void writeCatalogueFile(const CatalogueEntries& entries);
// launcher.cfg as saveConfig writes these entry lines: its header, then the lines.
std::string savedFileBytes(const std::vector<std::string>& entryLines);

#endif
