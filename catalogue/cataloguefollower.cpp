#include "catalogue/cataloguefollower.h"

#include "catalogue/cataloguefile.h"

CatalogueFollower::CatalogueFollower(const char* fileName, int debounceMs)
    : watch(fileName, debounceMs)
{
}

// A change is read once: a file read at the end of a write is taken only when it is complete,
// else it is read again after the debounce.
bool CatalogueFollower::reloadIfChanged()
{
    switch (watch.takeChange(catalogueFile.lastLoad().file)) {
    case CatalogueWatch::Change::None: return false;
    case CatalogueWatch::Change::Finished:
        if (catalogueFile.loadIfComplete())
            return true;
        watch.readIncomplete();
        return false;
    case CatalogueWatch::Change::Debounced: catalogueFile.load(); return true;
    }
    return false;
}
