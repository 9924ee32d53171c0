#ifndef ZENTRAVOX_FILEIO_PATHPARTS_H
#define ZENTRAVOX_FILEIO_PATHPARTS_H

#include <string>

// The directory a path names its file in: "." for a bare name, "/" for one in the root.
std::string directoryOf(const std::string& path);

// The path's last component: all of it for a bare name.
std::string baseNameOf(const std::string& path);

#endif
