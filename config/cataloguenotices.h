#ifndef ZENTRAVOX_CONFIG_CATALOGUENOTICES_H
#define ZENTRAVOX_CONFIG_CATALOGUENOTICES_H

// What the configuration manager tells staff about launcher.cfg, each in a message box.

struct CatalogueLoadReport;
struct CatalogueSaveReport;

// When the load kept only part of the file: what was left out, and that saving is refused so
// that it is not lost. Nothing when the load was complete.
void tellIfLoadWasPartial(const CatalogueLoadReport& load);

// Why the save failed, and what became of the file.
void tellWhySaveFailed(const CatalogueSaveReport& save);

// launcher.cfg was changed on disk since it was loaded: asks whether the save may overwrite it.
// True only for "~O~verwrite"; "~K~eep file" (focused at first) and Esc keep the file.
bool overwriteOfChangedFileConfirmed();

#endif
