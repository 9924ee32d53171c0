/*
 * Keeps one failure record as a single line of text: tag, count, boot id, time since boot, wall
 * time. Writing makes the directories first, then fills and commits the file through
 * DosTextWriter; reading takes a bounded number of bytes and accepts them only if the tag, the
 * count and the times pass. An empty path, which staffFailureFilePath gives when there is no home
 * directory, reads as no record, fails to write and counts as removed.
 */
#include "staff/stafffailurefile.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileio/dostextwriter.h"
#include "fileio/pathparts.h"
#include "fileio/readretrying.h"
#include "fileio/regularfile.h"
#include "staff/owneronlyfiles.h"

namespace {

// The first word of the file; a file that starts otherwise is no record of ours.
const char* const recordTag = "zentravox-staff-failures-1";
const size_t maxRecordBytes = 256;
// More wrong passwords than this in a row count as this many: the delay stopped growing long
// before, and the count cannot overflow.
const int maxCountedFailures = 1000000;

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && isAbsolute(user->pw_dir) ? user->pw_dir : "";
}

// As the XDG base directories have it: $XDG_STATE_HOME when it is an absolute path, else
// ~/.local/state.
std::string stateDirectory()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (isAbsolute(state))
        return std::string(state) + "/zentravox";
    const std::string home = homeDirectory();
    return home.empty() ? "" : home + "/.local/state/zentravox";
}

// Makes every missing directory of path, each for its owner only.
bool makeDirectories(const std::string& path)
{
    // The search starts after the leading slash: /home/a/b is made as /home, then /home/a, then
    // the whole path, when find gives npos and substr takes everything. A part that exists already
    // is passed over.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Fills record only when the whole text is valid, so the caller's record is left as it was by a
// bad file.
bool parseRecord(const std::string& text, StaffFailureRecord& record)
{
    std::istringstream in(text);
    std::string tag, bootId;
    StaffFailureRecord read;
    if (!(in >> tag >> read.failures >> bootId >> read.last.sinceBootMs >> read.last.wallMs) ||
        tag != recordTag || read.failures < 0 || read.failures > maxCountedFailures ||
        read.last.sinceBootMs < 0 || read.last.wallMs < 0)
        return false;
    std::string rest;
    if (in >> rest)
        return false;
    read.last.bootId = bootId == "-" ? "" : bootId;
    record = read;
    return true;
}

} // namespace

std::string staffFailureFilePath()
{
    const std::string directory = stateDirectory();
    return directory.empty() ? "" : directory + "/staff-failures";
}

bool readStaffFailureFile(const std::string& path, StaffFailureRecord& record)
{
    if (path.empty())
        return false;
    int fd = openRegularFile(path.c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    char buffer[maxRecordBytes + 1];
    size_t total = 0;
    ssize_t got = 0;
    // Ends at the end of the file, at an error (got < 0) or with 257 bytes, one more than a record
    // may have; the last two are refused below.
    while (total < sizeof buffer &&
           (got = readRetrying(fd, buffer + total, sizeof buffer - total)) > 0)
        total += size_t(got);
    ::close(fd);
    return got >= 0 && total <= maxRecordBytes && parseRecord(std::string(buffer, total), record);
}

bool writeStaffFailureFile(const std::string& path, const StaffFailureRecord& record)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // Stays in force until commit has returned, since the new file's mode follows from the umask.
    OwnerOnlyFiles ownerOnly;
    if (!makeDirectories(directoryOf(path)))
        return false;
    // parseRecord refuses a higher count, so an uncapped one would be written but never read back.
    const int failures =
        record.failures < maxCountedFailures ? record.failures : maxCountedFailures;
    // An empty id would leave a gap that >> skips, and the times would be read one field early.
    const std::string bootId = record.last.bootId.empty() ? "-" : record.last.bootId;
    DosTextWriter writer;
    return writer.open(path.c_str()) &&
           writer.printf("%s %d %s %lld %lld\n", recordTag, failures, bootId.c_str(),
                         record.last.sinceBootMs, record.last.wallMs) &&
           writer.commit();
}

bool removeStaffFailureFile(const std::string& path)
{
    return path.empty() || ::unlink(path.c_str()) == 0 || errno == ENOENT;
}
