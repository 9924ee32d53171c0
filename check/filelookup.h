#ifndef ZENTRAVOX_CHECK_FILELOOKUP_H
#define ZENTRAVOX_CHECK_FILELOOKUP_H

#include <functional>
#include <string>
#include <unordered_map>

#include <sys/stat.h>

// What the check asks the file system, each name asked once: a catalogue of thousands of
// entries names a few directories and programs many times over, and a directory on a slow or
// network file system costs a round trip per look.
class FileLookup {
public:
    // Stats a name as stat(2) does; the tests count the calls through it.
    using StatFunction = std::function<int(const char*, struct stat*)>;

    explicit FileLookup(StatFunction statFunction = ::stat);

    bool isDirectory(const std::string& name);
    // A regular file that the user running the check may execute.
    bool isExecutableFile(const std::string& name);

private:
    StatFunction statOf;
    std::unordered_map<std::string, bool> directories;
    std::unordered_map<std::string, bool> executables;
};

#endif
