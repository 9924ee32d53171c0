/*
 * Answers two questions about file names and remembers the answers, failures included, so a change
 * on disk goes unnoticed during the object's life.
 */
#include "check/filelookup.h"

#include <unistd.h>

FileLookup::FileLookup(StatFunction statFunction) : statOf(std::move(statFunction)) {}

bool FileLookup::isDirectory(const std::string& name)
{
    auto known = directories.find(name);
    if (known != directories.end())
        return known->second;
    struct stat status;
    // status is filled only when the stat succeeds, so its mode is read second.
    const bool found = statOf(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    directories.emplace(name, found);
    return found;
}

bool FileLookup::isExecutableFile(const std::string& name)
{
    auto known = executables.find(name);
    if (known != executables.end())
        return known->second;
    struct stat status;
    // The regular-file test is needed because execute permission on a directory means that it may
    // be searched.
    const bool found = statOf(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                       access(name.c_str(), X_OK) == 0;
    executables.emplace(name, found);
    return found;
}
