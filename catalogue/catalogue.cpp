#include "catalogue/catalogue.h"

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
    ProgramEntry* newPrograms = new ProgramEntry[newCapacity];
    for (short i = 0; i < programCount; ++i)
        newPrograms[i] = programs[i];
    delete[] programs;
    programs = newPrograms;
    programCapacity = newCapacity;
}

namespace {

// The capacity a full array grows to: double, but never past the 16-bit limit.
short grownCapacity()
{
    int doubled = 2 * int(programCapacity);
    return short(doubled < MAX_PROGRAM_CAPACITY ? doubled : MAX_PROGRAM_CAPACITY);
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
    if (programCapacity >= MAX_PROGRAM_CAPACITY)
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
