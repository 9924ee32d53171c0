/*
 * Makes a rewrite in place recoverable. record() writes a header, the old bytes, the new bytes and
 * a hash trailer to a temporary file, then renames it to a name made from the target's device and
 * inode. finishInterruptedRewrite() derives the same name from the file, takes the journal's lock,
 * parses the bytes and lets completeRewrite() compare them with what the file holds now. The
 * target may be touched only after record() has succeeded, and remove() belongs after the rewrite
 * has ended.
 */
#include "fileio/rewritejournal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "fileio/contenthash.h"
#include "fileio/inplacerewrite.h"
#include "fileio/regularfile.h"
#include "fileio/staletemporaries.h"
#include "fileio/uniquefile.h"
#include "fileio/writeall.h"
#include "fileio/writetarget.h"

namespace {

const char* const magicLine = "Zentravox rewrite journal 1\n";
// Old and new bytes of the largest file a rewrite in place takes, and the lines around them.
const size_t maxJournalBytes = 2 * 64 * 1024 * 1024 + 4096;
const size_t trailerLength = 18; // "\n" + 16 hex digits + "\n"
const char ctrlZ = 26;

// A HOME that is unset or relative gives way to the password entry; the result is empty when
// neither is an absolute path.
std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const struct passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

std::string stateHome()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return state;
    std::string home = homeDirectory();
    return home.empty() ? home : home + "/.local/state";
}

// mkdir -p, each new level closed to others.
bool makeDirectories(const std::string& path)
{
    // For "/home/a/b" the levels are "/home", "/home/a" and "/home/a/b". The search starts at 1 to
    // pass over the root slash, and npos makes substr take the whole path in the last round.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string level = path.substr(0, slash);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Only the user may put a journal there: its bytes end up in the file.
bool ownedAlone(const struct stat& info)
{
    return info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
}

// Device 2049 and inode 77 give "rewrite.2049.77". The name depends on the file and not on its
// path, so another hard link to it leads to the same journal.
std::string journalNameFor(const struct stat& target)
{
    return "rewrite." + std::to_string(std::uintmax_t(target.st_dev)) + "." +
           std::to_string(std::uintmax_t(target.st_ino));
}

// The fsync of a file does not cover its entry in the directory, so a rename or removal needs this
// as well. A failure is not reported.
void syncDirectory(int dirFd)
{
    int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string headerFor(const struct stat& target, size_t oldLength, size_t newLength)
{
    char line[128];
    std::snprintf(line, sizeof line, "%ju %ju %zu %zu\n", std::uintmax_t(target.st_dev),
                  std::uintmax_t(target.st_ino), oldLength, newLength);
    return std::string(magicLine) + line;
}

std::string trailerFor(std::uint64_t hash)
{
    char line[trailerLength + 1];
    std::snprintf(line, sizeof line, "\n%016" PRIx64 "\n", hash);
    return line;
}

// The views point into the string given to parseJournal(), which must outlive them and stay
// unchanged.
struct JournalContent {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::string_view oldBytes;
    std::string_view newBytes;
};

// False for a journal that is not whole: cut short, or not ending in the hash of its content.
bool parseJournal(const std::string& bytes, JournalContent& content)
{
    const size_t magicLength = std::strlen(magicLine);
    // The length is checked first, so that subtracting trailerLength further down cannot wrap
    // below zero.
    if (bytes.size() < magicLength + trailerLength || bytes.compare(0, magicLength, magicLine) != 0)
        return false;
    const size_t headerEnd = bytes.find('\n', magicLength);
    if (headerEnd == std::string::npos)
        return false;
    size_t oldLength = 0, newLength = 0;
    if (std::sscanf(bytes.c_str() + magicLength, "%ju %ju %zu %zu", &content.device, &content.inode,
                    &oldLength, &newLength) != 4)
        return false;
    const size_t start = headerEnd + 1;
    // Each length is bounded before they are added, so numbers from a damaged header cannot make
    // the sum wrap. The size must then match exactly: one byte too few or too many fails.
    if (oldLength > maxJournalBytes || newLength > maxJournalBytes ||
        bytes.size() != start + oldLength + newLength + trailerLength)
        return false;
    // The hash covers the magic line and the header as well as both contents, in the order in
    // which record() feeds them.
    ContentHash hash;
    hash.add(bytes.data(), bytes.size() - trailerLength);
    if (bytes.compare(bytes.size() - trailerLength, trailerLength, trailerFor(hash.value())) != 0)
        return false;
    content.oldBytes = std::string_view(bytes).substr(start, oldLength);
    content.newBytes = std::string_view(bytes).substr(start + oldLength, newLength);
    return true;
}

// What a rewrite from oldBytes to newBytes can leave at any moment, in either order of
// inplacerewrite.h and after a power cut: each byte an old or a new one, a Ctrl-Z fence, or a
// block of zeros the file system had not filled yet.
bool couldBePartOfRewrite(std::string_view now, std::string_view oldBytes,
                          std::string_view newBytes)
{
    const size_t shortest = std::min(oldBytes.size(), newBytes.size());
    const size_t longest = std::max(oldBytes.size(), newBytes.size());
    if (now.size() < shortest || now.size() > longest)
        return false;
    // With old "abc" and new "abXY", "abX" passes, since X is the new byte at index 2, but "abZ"
    // does not. The index checks matter because one of the two may be shorter than now.
    for (size_t i = 0; i < now.size(); ++i) {
        const char c = now[i];
        bool fits = c == 0 || c == ctrlZ || (i < oldBytes.size() && c == oldBytes[i]) ||
                    (i < newBytes.size() && c == newBytes[i]);
        if (!fits)
            return false;
    }
    return true;
}

int openJournalDirectory(const std::string& directory)
{
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !ownedAlone(info))) {
        ::close(fd);
        // Set after the close, which could change it; a failed fstat is reported as EACCES too.
        errno = EACCES;
        return -1;
    }
    return fd;
}

// The file the journal is for, open for rewriting; -1 when it is not the one the journal names.
int openJournaledFile(const char* name, const JournalContent& content)
{
    WriteTarget target;
    if (!target.resolve(name, true) || !target.exists())
        return -1;
    int fd = openRegularFileAt(target.directory(), target.baseName().c_str(), O_RDWR | O_NOFOLLOW);
    struct stat info {};
    // The name is resolved again here, after the caller's stat, so another file may have taken its
    // place. Comparing device and inode on the open descriptor keeps the journal's bytes out of
    // that file.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || std::uintmax_t(info.st_dev) != content.device ||
                    std::uintmax_t(info.st_ino) != content.inode)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// With the journal read and whole: brings the file to its new bytes.
JournalReplay completeRewrite(const char* name, const JournalContent& content)
{
    int fd = openJournaledFile(name, content);
    if (fd < 0)
        return JournalReplay::Failed;
    std::string now;
    JournalReplay outcome = JournalReplay::Failed;
    if (readWholeFile(fd, maxJournalBytes, now)) {
        // Equality is tested first because the complete new bytes would also pass
        // couldBePartOfRewrite(). A failed read or rewrite leaves the outcome at Failed, which
        // keeps the journal.
        if (now == content.newBytes)
            outcome = JournalReplay::AlreadyDone;
        else if (!couldBePartOfRewrite(now, content.oldBytes, content.newBytes))
            outcome = JournalReplay::ChangedByOther;
        else if (rewriteInPlace(fd, now, content.newBytes) == InPlaceResult::Written)
            outcome = JournalReplay::Completed;
    }
    int failure = errno;
    ::close(fd);
    errno = failure;
    return outcome;
}

// Closes both descriptors on each way out of finishInterruptedRewrite(). Closing the journal also
// gives up its lock, so the lock lasts until after the journal has been unlinked.
class OpenFiles {
public:
    ~OpenFiles()
    {
        if (journal >= 0)
            ::close(journal);
        if (directory >= 0)
            ::close(directory);
    }
    int directory = -1;
    int journal = -1;
};

} // namespace

std::string journalDirectory()
{
    const std::string state = stateHome();
    if (state.empty()) {
        errno = ENOENT;
        return "";
    }
    const std::string directory = state + "/zentravox";
    if (!makeDirectories(directory))
        return "";
    int fd = openJournalDirectory(directory);
    if (fd < 0)
        return "";
    // AT_EACCESS tests with the effective user, the same one that ownedAlone() compares with.
    bool writable = ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    ::close(fd);
    return writable ? directory : "";
}

RewriteJournal::~RewriteJournal()
{
    if (fd >= 0)
        ::close(fd);
    if (directoryFd >= 0)
        ::close(directoryFd);
}

bool RewriteJournal::record(const std::string& directory, const struct stat& target,
                            std::string_view oldBytes, std::string_view newBytes)
{
    directoryFd = openJournalDirectory(directory);
    if (directoryFd < 0)
        return false;
    name = journalNameFor(target);
    removeStaleTemporaries(directory, name);
    std::string temporary = temporaryTemplate(name);
    fd = createUniqueFileAt(directoryFd, temporary);
    if (fd < 0)
        return false;
    // The lock belongs to the open file and not to its name, so it is taken before the rename:
    // where locks work, the journal is already held when it appears under its final name.
    holdTemporary(fd);
    ContentHash hash;
    const std::string header = headerFor(target, oldBytes.size(), newBytes.size());
    hash.add(header.data(), header.size());
    hash.add(oldBytes.data(), oldBytes.size());
    hash.add(newBytes.data(), newBytes.size());
    const std::string trailer = trailerFor(hash.value());
    // The order matters: the bytes are synced before the rename, so the final name does not come
    // to stand for a partly written journal. The rename also replaces an older journal of the same
    // name.
    bool written = writeAll(fd, header.data(), header.size()) &&
                   writeAll(fd, oldBytes.data(), oldBytes.size()) &&
                   writeAll(fd, newBytes.data(), newBytes.size()) &&
                   writeAll(fd, trailer.data(), trailer.size()) && ::fsync(fd) == 0 &&
                   ::renameat(directoryFd, temporary.c_str(), directoryFd, name.c_str()) == 0;
    if (!written) {
        int failure = errno;
        ::unlinkat(directoryFd, temporary.c_str(), 0);
        ::close(fd);
        // Tells remove() and the destructor that there is no journal to handle.
        fd = -1;
        errno = failure;
        return false;
    }
    syncDirectory(directoryFd);
    return true;
}

void RewriteJournal::remove()
{
    // Makes a second call, or one after a failed record(), do nothing.
    if (fd < 0)
        return;
    ::unlinkat(directoryFd, name.c_str(), 0);
    // The descriptor is closed only after the name is gone, so the lock is held throughout the
    // removal.
    syncDirectory(directoryFd);
    ::close(fd);
    fd = -1;
}

JournalReplay finishInterruptedRewrite(const char* name)
{
    struct stat target {};
    if (::stat(name, &target) != 0 || !S_ISREG(target.st_mode))
        return JournalReplay::NoJournal;
    const std::string state = stateHome();
    if (state.empty())
        return JournalReplay::NoJournal;
    OpenFiles files;
    files.directory = openJournalDirectory(state + "/zentravox");
    if (files.directory < 0)
        return JournalReplay::NoJournal;
    const std::string journalName = journalNameFor(target);
    files.journal = openRegularFileAt(files.directory, journalName.c_str(), O_RDONLY | O_NOFOLLOW);
    struct stat journal {};
    // A journal that belongs to another user counts as none and stays where it is.
    if (files.journal < 0 || ::fstat(files.journal, &journal) != 0 || journal.st_uid != ::geteuid())
        return JournalReplay::NoJournal;
    // A lock held elsewhere gives Busy at once instead of waiting for its holder.
    if (::flock(files.journal, LOCK_EX | LOCK_NB) != 0)
        return JournalReplay::Busy;
    std::string bytes;
    JournalContent content;
    // Stays Incomplete when parsing fails, and the journal is then removed. A failed read returns
    // before that, because it says nothing about whether the journal is whole.
    JournalReplay outcome = JournalReplay::Incomplete;
    if (!readWholeFile(files.journal, maxJournalBytes, bytes))
        return JournalReplay::Failed;
    if (parseJournal(bytes, content))
        outcome = completeRewrite(name, content);
    if (outcome != JournalReplay::Failed) {
        ::unlinkat(files.directory, journalName.c_str(), 0);
        syncDirectory(files.directory);
    }
    return outcome;
}
