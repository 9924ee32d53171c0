#include "catalogue/savedcatalogue.h"

#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace {

typedef std::optional<std::string> Field;

struct SavedEntry {
    Field name, command, path;

    bool operator==(const SavedEntry& other) const
    {
        return name == other.name && command == other.command && path == other.path;
    }
};

std::vector<SavedEntry> savedEntries;

Field fieldOf(const char* text)
{
    return text != nullptr ? Field(text) : std::nullopt;
}

SavedEntry copyOf(const ProgramEntry& entry)
{
    return {fieldOf(entry.name), fieldOf(entry.command), fieldOf(entry.path)};
}

} // namespace

void rememberSavedCatalogue()
{
    savedEntries.clear();
    savedEntries.reserve(size_t(programCount));
    for (short i = 0; i < programCount; ++i)
        savedEntries.push_back(copyOf(programs[i]));
}

bool catalogueDiffersFromSaved()
{
    if (size_t(programCount) != savedEntries.size())
        return true;
    for (short i = 0; i < programCount; ++i)
        if (!(copyOf(programs[i]) == savedEntries[size_t(i)]))
            return true;
    return false;
}
