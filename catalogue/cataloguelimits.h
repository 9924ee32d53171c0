#ifndef ZENTRAVOX_CATALOGUE_CATALOGUELIMITS_H
#define ZENTRAVOX_CATALOGUE_CATALOGUELIMITS_H

// The catalogue's limits. They need nothing of the framework, so that the catalogue and a check
// of launcher.cfg can know them without its headers; common/zentravox.h includes them with the
// launcher's other shared numbers.

const short INITIAL_CAPACITY = 10;     // first allocation of the catalogue array
const short MAX_NAME_LENGTH = 512;     // name buffer and name input line (511 characters)
const short MAX_COMMAND_LENGTH = 1024; // command and path buffers and input lines (1023 each)

// Counts and capacities are 16-bit signed. Doubling from INITIAL_CAPACITY, 20480 is the last
// capacity that fits, so the catalogue never grows past it and holds at most 20480 entries.
const short maxProgramCapacity = 20480;

#endif
