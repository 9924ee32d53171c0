#ifndef ZENTRAVOX_LAUNCHER_LAUNCHSCRIPT_H
#define ZENTRAVOX_LAUNCHER_LAUNCHSCRIPT_H

#include "catalogue/catalogue.h"

// The batch file that the start-up script runs once the launcher has ended.
const char* const launchScriptName = "go.bat";

// go.bat's layout, which the start-up scripts rely on (scripts/kiosk.sh reads it back in
// read_launch_script; KIOSK.BAT calls it): every line ends with CR LF, and only the two lines
// marked vary.
//
//     @echo off                               fixed: six lines that record the current
//     >temp1.bat echo @PROMPT SET _CD=$P      drive and directory in _CD
//     >temp2.bat command /c temp1.bat
//     call temp2.bat
//     del temp1.bat
//     del temp2.bat
//     cd <path>                               varies: only when the entry has a path
//     <command>                               varies: always, empty for an empty command
//     cd %_CD%                                fixed: back to the recorded directory
//
// Path and command are written as stored, never quoted: a catalogue line holds no line end, so
// neither can break a line, and the reader finds them by where they stand between the fixed
// lines, not by what they hold.

// Writes the MS-DOS batch script that changes to entry's working directory (when it has one),
// runs its command and changes back to the directory it started in. Every line ends with CR LF;
// path and command go in exactly as stored. The file is replaced all at once (or, in a directory
// that may not be written, rewritten in place); a symbolic link of that name is replaced, never
// written through. On false (the file could not be created, written or closed) errno tells why,
// and fileName keeps what it held before, or stays absent.
bool writeLaunchScript(const char* fileName, const ProgramEntry& entry);

#endif
