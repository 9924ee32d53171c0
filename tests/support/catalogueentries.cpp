/*
 * Carries catalogue entries between a test's own vector, the global programs array with its
 * programCount, and the text of launcher.cfg. setCatalogue fills the global array and
 * catalogueEntries copies it back out. File text and in-memory lines both go through
 * catalogueLine, so the two can be compared directly.
 */
#include "support/catalogueentries.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "support/fileutil.h"

// PrintToString quotes and escapes each field, so blanks and control characters stay visible in a
// failure message.
std::ostream& operator<<(std::ostream& out, const CatalogueEntry& entry)
{
    return out << '{' << testing::PrintToString(entry.name) << ", "
               << testing::PrintToString(entry.command) << ", "
               << testing::PrintToString(entry.path) << '}';
}

CatalogueEntries numberedEntries(int count)
{
    CatalogueEntries entries;
    for (int i = 0; i < count; i++) {
        std::string n = std::to_string(i);
        entries.push_back({"Program " + n, "run-" + n, "dir-" + n});
    }
    return entries;
}

void setCatalogue(const CatalogueEntries& entries)
{
    cleanupPrograms();
    for (const CatalogueEntry& entry : entries) {
        // Must succeed before programs[programCount] is written; a refusal fails the test and
        // leaves the entries added so far.
        if (!ensureCapacity()) {
            ADD_FAILURE() << "the catalogue is full";
            return;
        }
        ProgramEntry& added = programs[programCount++];
        added.setName(entry.name.c_str());
        added.setCommand(entry.command.c_str());
        added.setPath(entry.path.c_str());
    }
}

CatalogueEntries catalogueEntries()
{
    CatalogueEntries entries;
    for (short i = 0; i < programCount; ++i) {
        const ProgramEntry& e = programs[i];
        EXPECT_TRUE(e.name && e.command && e.path) << "entry " << i << " has a null field";
        // EXPECT_TRUE does not stop the function, so this second test keeps null pointers out of
        // the std::string constructors.
        if (e.name && e.command && e.path)
            entries.push_back({e.name, e.command, e.path});
    }
    return entries;
}

std::string catalogueLine(const CatalogueEntry& entry)
{
    return entry.name + "|" + entry.command + "|" + entry.path;
}

std::vector<std::string> catalogueLines()
{
    std::vector<std::string> lines;
    for (const CatalogueEntry& entry : catalogueEntries())
        lines.push_back(catalogueLine(entry));
    return lines;
}

void writeCatalogueFile(const CatalogueEntries& entries)
{
    std::string text;
    // No header is written here, unlike in savedFileBytes, and no entries give an empty file.
    for (const CatalogueEntry& entry : entries)
        text += catalogueLine(entry) + "\r\n";
    writeFileBytes("launcher.cfg", text);
}

std::string savedFileBytes(const std::vector<std::string>& entryLines)
{
    std::string bytes = "# Zentravox Launcher Configuration\r\n"
                        "# Format: Program Name|Command|Working Directory Path\r\n"
                        "\r\n";
    for (const std::string& line : entryLines)
        bytes += line + "\r\n";
    return bytes;
}
