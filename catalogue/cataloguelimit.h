#ifndef ZENTRAVOX_CATALOGUE_CATALOGUELIMIT_H
#define ZENTRAVOX_CATALOGUE_CATALOGUELIMIT_H

// Counts and capacities are 16-bit signed. Doubling from INITIAL_CAPACITY, 20480 is the last
// capacity that fits, so the catalogue never grows past it and holds at most 20480 entries.
// Kept apart from catalogue.h, which needs the framework's headers, so that a check of
// launcher.cfg can know the limit without them.
const short MAX_PROGRAM_CAPACITY = 20480;

#endif
