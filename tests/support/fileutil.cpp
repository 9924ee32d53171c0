/*
 * Reads, writes and lists files for the tests, in binary mode so that line ends such as CR LF pass
 * unchanged.
 */
#include "support/fileutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

void writeFileBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

std::string readFileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    // A failed open makes the first iterator equal the end iterator, which yields "".
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& name)
{
    std::error_code ignored;
    // symlink_status looks at the link itself, not its target; an error counts as not existing.
    return fs::exists(fs::symlink_status(name, ignored));
}

std::vector<std::string> directoryEntries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& item : fs::directory_iterator(dir))
        names.push_back(item.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}
