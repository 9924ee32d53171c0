#include "catalogue/catalogue.h"

#include <utility>

ProgramEntry* programs = nullptr;
short programCount = 0;
short programCapacity = 0;

void initPrograms()
{
    if (programs)
        return;
    programCapacity = INITIAL_CAPACITY;
    programs = new ProgramEntry[programCapacity];
    programCount = 0;
}

void resizePrograms(short newCapacity)
{
    if (newCapacity <= programCapacity)
        return;
    // The live entries hand their strings over to the new elements (null, as default entries),
    // so growing costs no copy of any text.
    ProgramEntry* newPrograms = new ProgramEntry[newCapacity];
    for (short i = 0; i < programCount; ++i) {
        std::swap(newPrograms[i].name, programs[i].name);
        std::swap(newPrograms[i].command, programs[i].command);
        std::swap(newPrograms[i].path, programs[i].path);
    }
    delete[] programs;
    programs = newPrograms;
    programCapacity = newCapacity;
}

namespace {

// The capacity a full array grows to: double, but never past the 16-bit limit.
short grownCapacity()
{
    int doubled = 2 * int(programCapacity);
    return short(doubled < maxProgramCapacity ? doubled : maxProgramCapacity);
}

} // namespace

bool ensureCapacity()
{
    if (!programs) {
        initPrograms();
        return true;
    }
    if (programCount < programCapacity)
        return true;
    if (programCapacity >= maxProgramCapacity)
        return false;
    resizePrograms(grownCapacity());
    return programCount < programCapacity;
}

void cleanupPrograms()
{
    delete[] programs;
    programs = nullptr;
    programCount = 0;
    programCapacity = 0;
}
