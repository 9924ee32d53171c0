#ifndef ZENTRAVOX_TESTS_SUPPORT_FILEUTIL_H
#define ZENTRAVOX_TESTS_SUPPORT_FILEUTIL_H

#include <string>
#include <vector>

// Writes bytes as the whole content of the file name; a failed write fails the test.
void writeFileBytes(const std::string& name, const std::string& bytes);
// The whole content of the file name, "" when it cannot be read.
std::string readFileBytes(const std::string& name);
// Whether a directory entry of that name exists, a dangling symbolic link included.
bool fileExists(const std::string& name);
// The names in a directory, "." and ".." left out, sorted.
std::vector<std::string> directoryEntries(const std::string& dir);

#endif
