#ifndef ZENTRAVOX_FILEIO_STALETEMPORARIES_H
#define ZENTRAVOX_FILEIO_STALETEMPORARIES_H

#include <string>

// A save that was killed outright (SIGKILL, a power cut) cannot remove its temporary file. So
// that such leftovers do not pile up, the next save removes them. A save names its temporary
// file ".<baseName>.<pid>.XXXXXX" after the process that makes it, and holds an flock on it
// until it is renamed or removed.

// The mkstemp template of the temporary file of a save of baseName by this process.
std::string temporaryTemplate(const std::string& baseName);

// Locks the temporary file open on fd for as long as the descriptor stays open, so that
// another save sees that a live process still writes it. Where the file system has no locks,
// the process number in the name alone protects the file.
void holdTemporary(int fd);

// Removes from directory the temporary files of saves of baseName that no live save holds:
// regular files of this process's user whose lock nobody holds and whose process is gone (or
// that are older than staleAfterSeconds, in case the process number was taken again). Files of
// the older pattern ".<baseName>.XXXXXX", which name no process, go once they are older than
// staleAfterSeconds.
const int staleAfterSeconds = 60;
void removeStaleTemporaries(const std::string& directory, const std::string& baseName);

#endif
