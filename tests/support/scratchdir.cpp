#include "support/scratchdir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the owner every right on dir and on each directory below it, so that removal can read
// and empty them all. A directory is opened only after it was made readable.
void grantOwnerAccess(const fs::path& dir)
{
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::directory_iterator item(dir, ignored), end; item != end; item.increment(ignored))
        if (item->is_directory(ignored) && !item->is_symlink(ignored))
            grantOwnerAccess(item->path());
}

} // namespace

void ScratchDir::enter()
{
    previousDir = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "zx-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name.data();
    fs::current_path(dir);
}

void ScratchDir::leave()
{
    std::error_code ignored;
    if (!previousDir.empty())
        fs::current_path(previousDir, ignored);
    if (dir.empty())
        return;
    grantOwnerAccess(dir);
    fs::remove_all(dir, ignored);
    dir.clear();
}
