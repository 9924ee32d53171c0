#ifndef ZENTRAVOX_CATALOGUE_CATALOGUE_H
#define ZENTRAVOX_CATALOGUE_CATALOGUE_H

#include "catalogue/cataloguelimits.h"
#include "catalogue/programentry.h"

// The one catalogue of the process: elements 0 .. programCount - 1 of programs are the entries
// in list order; elements from programCount up to programCapacity - 1 are spare (default
// entries or copies left over from a deletion) and nobody reads them. programs is null exactly
// when programCapacity is 0, and then programCount is 0 too.
extern ProgramEntry* programs;
extern short programCount;
extern short programCapacity;

// Allocates INITIAL_CAPACITY default entries with count 0; does nothing when already allocated.
void initPrograms();

// Grows the array to newCapacity elements, moving the live entries over with their own strings
// (spare ones are not carried over); does nothing when newCapacity is not above the current
// capacity.
void resizePrograms(short newCapacity);

// Makes element programCount available for an append: allocates the first array, or doubles a
// full one (capped at maxProgramCapacity). Returns true when element programCount exists
// afterwards; false when the catalogue is full at its limit, in which case nothing changed and
// the append must be refused.
bool ensureCapacity();

// Releases the array, every element with it, and leaves count and capacity 0; harmless when
// nothing is allocated.
void cleanupPrograms();

#endif
