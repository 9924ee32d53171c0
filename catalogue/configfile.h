#ifndef ZENTRAVOX_CATALOGUE_CONFIGFILE_H
#define ZENTRAVOX_CATALOGUE_CONFIGFILE_H

// launcher.cfg, in the current directory: the catalogue's only persistent form. One entry per
// line, "name|command|path", CR LF line ends; lines that are empty, start with '#' or hold fewer
// than two '|' are skipped.
extern const char* const configFileName;

// Bytes of the line buffer, terminating NUL included: a read takes at most 1023 characters, so a
// longer line arrives in pieces, each parsed as a line of its own.
const int maxLineLength = 1024;

// Replaces the catalogue with the file's entries. The old catalogue is released first, so a
// missing file leaves it empty (unallocated). Stops at a read error, keeping what was read, and
// stops accepting entries once the catalogue is full at MAX_PROGRAM_CAPACITY.
void loadConfig();

// Writes the header and every entry (a null field as an empty one) and replaces launcher.cfg
// with it in one step. Returns false when anything failed, or when launcher.cfg exists but may not
// be written; launcher.cfg is then left exactly as it was.
bool saveConfig();

#endif
