#ifndef ZENTRAVOX_CATALOGUE_ENTRYRULES_H
#define ZENTRAVOX_CATALOGUE_ENTRYRULES_H

// What launcher.cfg can hold. Its reader splits a line at the first two '|', takes a line that
// begins with '#' for a comment and reads at most 1023 characters at once, so an entry that
// breaks one of these rules would come back from the file as a different catalogue.

#include "catalogue/cataloguefile.h"

// The longest saved line, "name|command|path", that a load reads back whole: what one read of
// the line buffer takes.
const int maxEntryLineLength = maxLineLength - 1;

// Null when the entry can be saved and read back unchanged; otherwise one sentence that tells the
// user what to change. Null fields count as empty. A '|' in the path is harmless: the reader
// gives the path everything after the second '|'.
const char* entryProblem(const char* name, const char* command, const char* path);

#endif
