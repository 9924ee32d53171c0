// The catalogue reader against any launcher.cfg. Beyond not crashing, it checks the reading rules
// against a model of them: the data as MS-DOS text mode reads it (CR dropped, nothing from the
// first Ctrl-Z on), taken in pieces of at most 1023 bytes or up to an LF; a piece ends at its
// first NUL; an empty piece, one that starts with '#' and one with fewer than two '|' is no
// entry; the others split at their first two '|' into name, command and path, in file order, up
// to the catalogue's capacity. A complete load must also save and load back to the same entries.
//
// Input: the whole file; but one that starts with byte 255 stands for the rest repeated to beyond
// 64 KiB, enough for more entries than the catalogue can hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "cataloguepiece.h"
#include "fuzzer.h"
#include "fuzzscratch.h"

namespace {

struct Entry {
    std::string name, command, path;
    bool operator==(const Entry& other) const
    {
        return name == other.name && command == other.command && path == other.path;
    }
};

bool parseEntry(std::string piece, Entry& entry)
{
    if (!piece.empty() && piece.back() == '\n')
        piece.pop_back();
    piece = piece.substr(0, piece.find('\0'));
    if (piece.empty() || piece[0] == '#')
        return false;
    size_t nameEnd = piece.find('|');
    if (nameEnd == std::string::npos)
        return false;
    size_t commandEnd = piece.find('|', nameEnd + 1);
    if (commandEnd == std::string::npos)
        return false;
    entry = {piece.substr(0, nameEnd), piece.substr(nameEnd + 1, commandEnd - nameEnd - 1),
             piece.substr(commandEnd + 1)};
    return true;
}

std::vector<Entry> modelEntries(const std::string& file)
{
    const std::string data = dosFiltered(file);
    std::vector<Entry> entries;
    for (size_t offset = 0; offset < data.size();) {
        size_t length = pieceLength(data, offset);
        Entry entry;
        if (parseEntry(data.substr(offset, length), entry))
            entries.push_back(entry);
        offset += length;
    }
    return entries;
}

std::vector<Entry> catalogueEntries()
{
    std::vector<Entry> entries;
    for (short i = 0; i < programCount; ++i) {
        const ProgramEntry& e = programs[i];
        check(e.name && e.command && e.path);
        entries.push_back({e.name, e.command, e.path});
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    std::string file(reinterpret_cast<const char*>(input), size);
    if (size > 0 && input[0] == 255)
        file = repeatedBeyond(file.substr(1), 70000);
    FuzzScratch scratch;
    scratch.putFile(catalogueFileName, reinterpret_cast<const uint8_t*>(file.data()), file.size());
    loadConfig();
    const std::vector<Entry> all = modelEntries(file);
    const bool fits = all.size() <= size_t(maxProgramCapacity);
    std::vector<Entry> kept(all.begin(), fits ? all.end() : all.begin() + maxProgramCapacity);
    check(catalogueEntries() == kept);
    check(catalogueFile.lastLoad().entriesInFile == int(all.size()));
    check(catalogueFile.lastLoad().outcome ==
          (fits ? CatalogueLoadReport::Complete : CatalogueLoadReport::TooManyEntries));
    check(programCapacity <= maxProgramCapacity && programCount <= programCapacity);

    if (fits) {
        check(catalogueFile.save().saved());
        loadConfig();
        check(catalogueEntries() == kept);
    } else {
        check(catalogueFile.save().outcome == CatalogueSaveReport::RefusedPartialLoad);
    }
    cleanupPrograms();
    return 0;
}
