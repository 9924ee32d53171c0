/*
 * Gives catalogue tests a private working directory, small file helpers and child processes whose
 * privileges can be changed without touching the runner. SetUp and TearDown bracket each test: one
 * enters a new temporary directory, the other leaves and deletes it. Relative names given to the
 * file helpers in between therefore resolve inside it.
 */
#include "scratchdir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string caseName(const char* what)
{
    std::string name;
    bool wordStart = true;
    // A skipped character only marks that a new word begins, so "Ctrl-Z" gives CtrlZ and "cut to
    // nothing" gives CutToNothing.
    for (const char* c = what; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

void ScratchDirTest::SetUp()
{
    previousDir = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-catalogue-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer that ends
    // in a null character.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    ASSERT_NE(mkdtemp(path.data()), nullptr);
    dir = path.data();
    fs::current_path(dir);
}

void ScratchDirTest::TearDown()
{
    fs::current_path(previousDir);
    // Still empty when SetUp could not create the directory; TearDown runs even then.
    if (dir.empty())
        return;
    std::error_code ignored;
    // A test may have left a directory without write permission.
    for (const auto& item : fs::recursive_directory_iterator(dir, ignored))
        if (item.is_directory(ignored))
            fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    // The loop reaches only what lies below dir, and deleting entries needs write permission on
    // the directory that holds them.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
}

void writeFileBytes(const std::string& name, const std::string& bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

std::string readFileBytes(const std::string& name)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& name)
{
    std::error_code ignored;
    return fs::exists(name, ignored);
}

std::vector<std::string> directoryEntries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(dir))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ChildResult runInChild(const std::function<ChildResult()>& action)
{
    // The child inherits unwritten stdio buffers and could print their contents a second time.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return ChildResult::couldNotSetUp;
    if (child == 0)
        _exit(int(action()));
    int status = 0;
    // A child ended by a signal has no exit status of its own and counts as failed.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildResult::failed;
    return ChildResult(WEXITSTATUS(status));
}

bool dropRootPrivileges()
{
    if (geteuid() != 0)
        return true;
    const gid_t nogroup = 65534;
    const uid_t nobody = 65534;
    // The order matters: after setuid the process no longer has the right to change its groups.
    return setgroups(0, nullptr) == 0 && setgid(nogroup) == 0 && setuid(nobody) == 0 &&
           geteuid() == nobody;
}
