#include "staff/staffhashfile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileio/dostextwriter.h"
#include "fileio/readretrying.h"
#include "fileio/regularfile.h"
#include "staff/owneronlyfiles.h"
#include "staff/staffpassword.h"

const char* const staffHashFileName = "launcher.pwd";

namespace {

// A hash string is well under this; a longer file is not one that zentravox-passwd wrote.
const size_t maxStaffHashFileBytes = 512;

StaffHashFile unreadable(int error)
{
    StaffHashFile file;
    file.status = StaffHashFile::Unreadable;
    file.error = error;
    return file;
}

// The bytes of the file, or false with errno set. Reads one byte more than a valid file has, so
// that a longer one shows as such.
bool readAtMost(int fd, std::string& bytes)
{
    char buffer[maxStaffHashFileBytes + 1];
    size_t total = 0;
    while (total < sizeof buffer) {
        ssize_t got = readRetrying(fd, buffer + total, sizeof buffer - total);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += size_t(got);
    }
    bytes.assign(buffer, total);
    return true;
}

// The one line of the file without its line end (CR LF as written, or a bare LF).
std::string firstLineOf(std::string bytes)
{
    if (!bytes.empty() && bytes.back() == '\n')
        bytes.pop_back();
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    return bytes;
}

} // namespace

// A FIFO, a device or a directory is unreadable (openRegularFile): it could block or never end.
StaffHashFile readStaffHashFile(const char* name)
{
    int fd = openRegularFile(name, O_RDONLY);
    if (fd < 0) {
        int error = errno;
        // A symbolic link to nothing is a file that cannot be read, not a missing one: it must
        // not open the configuration manager.
        struct stat link;
        if (error == ENOENT && ::lstat(name, &link) != 0)
            return StaffHashFile();
        return unreadable(error);
    }
    std::string bytes;
    bool read = readAtMost(fd, bytes);
    int error = errno;
    ::close(fd);
    if (!read)
        return unreadable(error);

    StaffHashFile file;
    file.status = StaffHashFile::Corrupt;
    if (bytes.size() <= maxStaffHashFileBytes) {
        std::string line = firstLineOf(bytes);
        if (isStaffHash(line)) {
            file.status = StaffHashFile::Ready;
            file.hash = line;
        }
    }
    return file;
}

bool writeStaffHashFile(const std::string& hash, const char* name)
{
    OwnerOnlyFiles ownerOnly;
    DosTextWriter writer;
    return writer.open(name) && writer.write(hash) && writer.write("\n") && writer.commit();
}

bool removeStaffHashFile(const char* name)
{
    return ::unlink(name) == 0 || errno == ENOENT;
}
