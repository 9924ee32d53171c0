#ifndef ZENTRAVOX_CATALOGUE_SAVEDCATALOGUE_H
#define ZENTRAVOX_CATALOGUE_SAVEDCATALOGUE_H

// The catalogue as launcher.cfg held it when it was last loaded or saved, so that the
// configuration manager can tell whether the catalogue in memory holds changes no file has.

// Takes a copy of the catalogue in memory as the one the file holds.
void rememberSavedCatalogue();

// True when the catalogue in memory differs from the last copy taken, in any entry, field
// (null and "" differ) or in the number of entries.
bool catalogueDiffersFromSaved();

#endif
