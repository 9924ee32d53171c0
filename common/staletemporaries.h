#ifndef ZENTRAVOX_COMMON_STALETEMPORARIES_H
#define ZENTRAVOX_COMMON_STALETEMPORARIES_H

#include <string>

// A save that was killed outright (SIGKILL, a power cut) cannot remove its temporary file. So
// that such leftovers do not pile up, this removes from directory the temporary files that a save
// of baseName makes (".<baseName>.XXXXXX"), when they are regular files of this process's user
// and older than staleAfterSeconds: a younger one may belong to a save still running elsewhere.
const int staleAfterSeconds = 60;
void removeStaleTemporaries(const std::string& directory, const std::string& baseName);

#endif
