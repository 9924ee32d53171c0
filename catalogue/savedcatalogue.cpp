#include "catalogue/savedcatalogue.h"

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"

namespace {

// The saved catalogue in one block, so that taking it costs no allocation per entry: each field
// as a marker byte ('-' null, '+' a text), then its text and a NUL (fields hold no NUL). The
// number of entries is kept beside it.
std::string savedFields;
short savedCount = 0;

void appendField(const char* field)
{
    if (field == nullptr) {
        savedFields += '-';
        return;
    }
    savedFields += '+';
    savedFields.append(field, std::strlen(field) + 1);
}

// Whether the field matches the one saved at pos; pos moves past the saved field either way.
bool sameField(const char* field, size_t& pos)
{
    if (pos >= savedFields.size())
        return false;
    char marker = savedFields[pos++];
    if (marker == '-')
        return field == nullptr;
    size_t length = std::strlen(savedFields.c_str() + pos);
    bool same = field != nullptr && std::strcmp(field, savedFields.c_str() + pos) == 0;
    pos += length + 1;
    return same;
}

} // namespace

void rememberSavedCatalogue()
{
    savedFields.clear();
    savedCount = programCount;
    for (short i = 0; i < programCount; ++i) {
        appendField(programs[i].name);
        appendField(programs[i].command);
        appendField(programs[i].path);
    }
}

bool catalogueDiffersFromSaved()
{
    if (programCount != savedCount)
        return true;
    size_t pos = 0;
    for (short i = 0; i < programCount; ++i)
        if (!sameField(programs[i].name, pos) || !sameField(programs[i].command, pos) ||
            !sameField(programs[i].path, pos))
            return true;
    return false;
}
