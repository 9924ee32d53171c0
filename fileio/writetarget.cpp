/*
 * Walks a path one component at a time, holding a descriptor of the directory reached so far and
 * its name as text beside it. resolve() cuts components off the rest of the path; enterDirectory()
 * moves descriptor and text together, and followLink() puts a link's text in front of the rest, so
 * that the same loop walks it. After success, the base name is to be used relative to the held
 * descriptor. Failures pass through refuse(), which sets the reason and errno together.
 */
#include "fileio/writetarget.h"

#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "fileio/pathparts.h"

namespace {

// As many links as the kernel follows in one path before it gives up with ELOOP.
const int maxLinksFollowed = 40;

// With these flags a symbolic link is opened itself. Adding O_DIRECTORY makes a link fail instead,
// so enterDirectory() cannot be led through one that appeared after the status check.
int openPath(int dirFd, const char* name, int flags)
{
    int fd;
    do
        fd = ::openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The result serves only as text; the walk itself goes by descriptor, so "." will do when the path
// cannot be had.
std::string currentDirectory()
{
    std::vector<char> buffer(PATH_MAX);
    return ::getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

std::string joined(const std::string& directory, const std::string& name)
{
    return directory == "/" ? "/" + name : directory + "/" + name;
}

// Cuts the next component off rest; true when nothing but slashes follows it.
std::string nextComponent(std::string& rest, bool& last)
{
    size_t start = rest.find_first_not_of('/');
    size_t end = start == std::string::npos ? std::string::npos : rest.find('/', start);
    std::string component =
        start == std::string::npos ? std::string() : rest.substr(start, end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    last = end == std::string::npos;
    return component;
}

bool trustedLinkOwner(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

} // namespace

WriteTarget::~WriteTarget()
{
    if (directoryFd >= 0)
        ::close(directoryFd);
}

std::string WriteTarget::path() const
{
    return joined(directoryName, base);
}

bool WriteTarget::refuse(WriteRefusal::Kind kind, int error)
{
    why.kind = kind;
    errno = error;
    return false;
}

bool WriteTarget::enterDirectory(const std::string& component)
{
    int next = openPath(directoryFd, component.c_str(), O_DIRECTORY);
    if (next < 0)
        return refuse(WriteRefusal::Unresolved, errno);
    ::close(directoryFd);
    // The old directory is given up only once the next one is open, so a failure leaves descriptor
    // and text in agreement.
    directoryFd = next;
    directoryName =
        component == ".." ? directoryOf(directoryName) : joined(directoryName, component);
    return true;
}

// The link is opened itself, and its owner and text read through that descriptor, so that the
// link that was checked is the one followed.
bool WriteTarget::followLink(const std::string& component, std::string& rest)
{
    int linkFd = openPath(directoryFd, component.c_str(), 0);
    if (linkFd < 0)
        return refuse(WriteRefusal::Unresolved, errno);
    struct stat link {};
    std::vector<char> text(PATH_MAX + 1);
    ssize_t length = -1;
    if (::fstat(linkFd, &link) == 0 && S_ISLNK(link.st_mode))
        length = ::readlinkat(linkFd, "", text.data(), text.size());
    int failure = errno;
    ::close(linkFd);
    // readlinkat cuts long text silently, so a completely filled buffer counts as too long.
    if (length < 0 || size_t(length) >= text.size())
        return refuse(WriteRefusal::Unresolved, length < 0 ? failure : ENAMETOOLONG);
    // Filled in before the owner is checked, so that a refusal can name the link and its owner;
    // cleared again once the link is accepted.
    why.link = joined(directoryName, component);
    why.linkOwner = link.st_uid;
    if (!trustedLinkOwner(link.st_uid))
        return refuse(WriteRefusal::UntrustedLink, EPERM);
    why = WriteRefusal();
    const std::string target(text.data(), size_t(length));
    // The rest is empty or starts with a slash, so plain joining works: text "v2/data" before "/f"
    // gives "v2/data/f".
    rest = target + rest;
    if (target.empty() || target[0] != '/')
        return true;
    // An absolute text starts again at the root; a relative one goes on from the directory that
    // holds the link.
    int root = openPath(AT_FDCWD, "/", O_DIRECTORY);
    if (root < 0)
        return refuse(WriteRefusal::Unresolved, errno);
    ::close(directoryFd);
    directoryFd = root;
    directoryName = "/";
    return true;
}

bool WriteTarget::resolve(const char* name, bool followLinks)
{
    if (directoryFd >= 0)
        ::close(directoryFd);
    why = WriteRefusal();
    found = false;
    base.clear();
    std::string rest = name;
    if (rest.empty())
        return refuse(WriteRefusal::Unresolved, ENOENT);
    const bool absolute = rest[0] == '/';
    directoryFd = openPath(AT_FDCWD, absolute ? "/" : ".", O_DIRECTORY);
    if (directoryFd < 0)
        return refuse(WriteRefusal::Unresolved, errno);
    directoryName = absolute ? "/" : currentDirectory();
    int linksLeft = maxLinksFollowed;
    // A link in the final place must lead to a file: no new file is made through one.
    bool finalLinkFollowed = false;
    for (;;) {
        bool last = false;
        const std::string component = nextComponent(rest, last);
        // A trailing slash ends up here: "a/" gives "a" with last false, then an empty component
        // with last true, which is refused as a directory.
        if (component.empty() || component == "." || component == "..") {
            if (last) {
                why.fileType = S_IFDIR;
                return refuse(WriteRefusal::NotRegular, EISDIR);
            }
            if (component == ".." && !enterDirectory(component))
                return false;
            continue;
        }
        struct stat entry {};
        if (::fstatat(directoryFd, component.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only a missing final entry is acceptable, as a file yet to be made; exists() then
            // stays false.
            if (errno != ENOENT || !last || finalLinkFollowed)
                return refuse(WriteRefusal::Unresolved, errno);
            base = component;
            return true;
        }
        if (S_ISLNK(entry.st_mode) && (followLinks || !last)) {
            // The count runs over the whole walk: 40 links pass and the 41st gives ELOOP.
            if (--linksLeft < 0)
                return refuse(WriteRefusal::Unresolved, ELOOP);
            if (!followLink(component, rest))
                return false;
            // Stays set for the rest of the walk, since the link's text may have several
            // components: if "a" leads to "b/c" and c is missing, c is refused.
            finalLinkFollowed = finalLinkFollowed || last;
            continue;
        }
        if (!last) {
            if (!enterDirectory(component))
                return false;
            continue;
        }
        base = component;
        found = true;
        info = entry;
        // A link gets here only when followLinks is false, and is then itself the target.
        if (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode))
            return true;
        why.fileType = entry.st_mode & S_IFMT;
        return refuse(WriteRefusal::NotRegular, S_ISDIR(entry.st_mode) ? EISDIR : ENODEV);
    }
}

const char* fileTypeName(mode_t fileType)
{
    switch (fileType) {
    case S_IFDIR: return "a directory";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    case S_IFIFO: return "a FIFO";
    case S_IFSOCK: return "a socket";
    default: return "a special file";
    }
}

std::string userNameOf(uid_t uid)
{
    const struct passwd* user = ::getpwuid(uid);
    return user ? std::string(user->pw_name) : "user " + std::to_string(uid);
}
