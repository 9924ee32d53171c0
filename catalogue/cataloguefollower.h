#ifndef ZENTRAVOX_CATALOGUE_CATALOGUEFOLLOWER_H
#define ZENTRAVOX_CATALOGUE_CATALOGUEFOLLOWER_H

#include "catalogue/cataloguewatch.h"

// Keeps the catalogue as launcher.cfg stands on disk while someone shows it: it watches the file
// and decides when a change is to be read and what is kept of it. A file whose writer closed it
// is taken when it is complete; one that is not complete yet, or that is still being written, is
// read once nothing has touched it for the debounce, whatever it holds then.
class CatalogueFollower {
public:
    explicit CatalogueFollower(const char* fileName,
                               int debounceMs = CatalogueWatch::defaultDebounceMs);

    // Readable when there may be a change to read; -1 when the system offers no watching.
    int descriptor() const { return watch.descriptor(); }

    // Takes in the news of the file and reads it again where it is due (through catalogueFile):
    // true when the catalogue was replaced, and whoever shows it should show it again. Never
    // waits.
    bool reloadIfChanged();

private:
    CatalogueWatch watch;
};

#endif
