/*
 * Swaps XDG_STATE_HOME for a new temporary directory and back again; enter() saves the old value
 * that leave() restores, so the calls come in pairs.
 */
#include "support/statehome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

void StateHome::enter()
{
    std::string pattern = (fs::temp_directory_path() / "zx-state-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name.data();
    const char* old = std::getenv("XDG_STATE_HOME");
    // Tells an unset variable from an empty one, since previous is "" for both.
    hadPrevious = old != nullptr;
    previous = old ? old : "";
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
}

void StateHome::leave()
{
    if (hadPrevious)
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    if (dir.empty())
        return;
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Each directory gets its rights before increment() opens it to descend.
    for (fs::recursive_directory_iterator item(dir, ignored), end; item != end;
         item.increment(ignored))
        if (item->is_directory(ignored) && !item->is_symlink(ignored))
            fs::permissions(item->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
    dir.clear();
}
