#ifndef ZENTRAVOX_LAUNCHER_LAUNCHSCRIPT_H
#define ZENTRAVOX_LAUNCHER_LAUNCHSCRIPT_H

#include "catalogue/catalogue.h"

// The batch file that the start-up script runs once the launcher has ended.
const char* const launchScriptName = "go.bat";

// Writes the MS-DOS batch script that changes to entry's working directory (when it has one),
// runs its command and changes back to the directory it started in. Every line ends with CR LF;
// path and command go in exactly as stored. The file is replaced all at once (or, in a directory
// that may not be written, rewritten in place); a symbolic link of that name is replaced, never
// written through. On false (the file could not be created, written or closed) errno tells why,
// and fileName keeps what it held before, or stays absent.
bool writeLaunchScript(const char* fileName, const ProgramEntry& entry);

#endif
