#ifndef ZENTRAVOX_CATALOGUE_CONFIGCOMPLETE_H
#define ZENTRAVOX_CATALOGUE_CONFIGCOMPLETE_H

// True when the named catalogue reads, with the launcher's rules, as a whole file: it can be read
// to its end and its data ends with a line end. A file that is being written (or was just cut to
// nothing before being written again) usually stops in the middle of a line.
bool configFileLooksComplete(const char* fileName);

#endif
