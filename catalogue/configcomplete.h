#ifndef ZENTRAVOX_CATALOGUE_CONFIGCOMPLETE_H
#define ZENTRAVOX_CATALOGUE_CONFIGCOMPLETE_H

// True when the named catalogue looks whole, with the launcher's rules: it can be read and its
// data ends with a line end. A file that is being written (or was just cut to nothing before
// being written again) usually stops in the middle of a line. Only the last few KiB of the file
// (of the part the launcher reads) are looked at, so a Ctrl-Z before them goes unseen.
bool configFileLooksComplete(const char* fileName);

#endif
