#ifndef ZENTRAVOX_CHECK_FINDINGREPORT_H
#define ZENTRAVOX_CHECK_FINDINGREPORT_H

#include <string>
#include <vector>

#include "check/cataloguecheck.h"

// How many line numbers a report line names beyond its own.
const int linesNamedPerKind = 5;

// The lines that tell the findings of the catalogue fileName, one per kind, in the order the
// kinds first appear: "file:line: message" for the first finding of the kind (plain "file:
// message" for the file as a whole), and for a kind found more than once the count of the
// other lines with the first linesNamedPerKind of their numbers (a line with several findings
// of a kind counts once), as in
//   launcher.cfg:38: entry 37 has no hotkey ... (and 2 more like it, on lines 39, 40)
// The lines are not yet safe for a terminal (see terminalSafe).
std::vector<std::string> reportLines(const std::string& fileName,
                                     const std::vector<CheckFinding>& findings);

#endif
