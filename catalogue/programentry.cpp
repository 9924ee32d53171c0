/*
 * Keeps the three strings of an entry as private heap blocks: copyOf makes them, delete[] releases
 * them, and null passes through as null, so construction, assignment and the setters follow one
 * ownership rule.
 */
#include "catalogue/programentry.h"

#include <cstring>

namespace {

char* copyOf(const char* text)
{
    if (!text)
        return nullptr;
    std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void replaceString(char*& field, const char* text)
{
    // Copy before releasing, so that setting a field from its own text stays safe.
    char* copy = copyOf(text);
    delete[] field;
    field = copy;
}

} // namespace

ProgramEntry::ProgramEntry() : name(nullptr), command(nullptr), path(nullptr) {}

ProgramEntry::ProgramEntry(const ProgramEntry& other)
    : name(copyOf(other.name)), command(copyOf(other.command)), path(copyOf(other.path))
{
}

ProgramEntry& ProgramEntry::operator=(const ProgramEntry& other)
{
    // Self-assignment would otherwise release the strings before they are copied.
    if (this == &other)
        return *this;
    delete[] name;
    delete[] command;
    delete[] path;
    // Cleared before copying: should an allocation throw, the destructor then finds null or a
    // finished copy, not a released block.
    name = command = path = nullptr;
    name = copyOf(other.name);
    command = copyOf(other.command);
    path = copyOf(other.path);
    return *this;
}

ProgramEntry::~ProgramEntry()
{
    delete[] name;
    delete[] command;
    delete[] path;
}

void ProgramEntry::setName(const char* newName)
{
    replaceString(name, newName);
}

void ProgramEntry::setCommand(const char* newCommand)
{
    replaceString(command, newCommand);
}

void ProgramEntry::setPath(const char* newPath)
{
    replaceString(path, newPath);
}
