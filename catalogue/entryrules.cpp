/*
 * Checks an entry's name, then its command, then the total length, and reports only the first
 * problem found, or null when there is none.
 */
#include "catalogue/entryrules.h"

#include <cstring>

namespace {

std::size_t lengthOf(const char* text)
{
    return text ? std::strlen(text) : 0;
}

bool contains(const char* text, char c)
{
    return text && std::strchr(text, c) != nullptr;
}

} // namespace

static_assert(maxEntryLineLength - 2 == 1021,
              "the message below names the limit of the three fields");

const char* entryProblem(const char* name, const char* command, const char* path)
{
    if (contains(name, '|'))
        return "Remove the | from the name: the file uses it to separate the fields.";
    if (name && name[0] == '#')
        return "Change the first character of the name: a line that begins with # is a comment.";
    if (contains(command, '|'))
        return "Remove the | from the command: the file uses it to separate the fields.";
    // The two 1s are the separators. Fields of 1021 characters in all make a line of 1023, which
    // passes; one more makes 1024 and is refused.
    std::size_t lineLength = lengthOf(name) + 1 + lengthOf(command) + 1 + lengthOf(path);
    if (lineLength > std::size_t(maxEntryLineLength))
        return "Shorten the name, command or path: together they may hold at most 1021 characters.";
    return nullptr;
}
