/*
 * Reads and overwrites a file through an open descriptor, by explicit offsets, so the descriptor's
 * own position neither matters nor moves. rewriteInPlace() runs replaceContent() with the new
 * bytes and, if that fails, once more with the old ones. The caller must therefore hold the old
 * content beforehand, which readWholeFile() can supply.
 */
#include "common/inplacerewrite.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAllAt(int fd, std::string_view bytes)
{
    off_t offset = 0;
    while (size_t(offset) < bytes.size()) {
        ssize_t written = ::pwrite(fd, bytes.data() + offset, bytes.size() - size_t(offset), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        offset += written;
    }
    return true;
}

// The new bytes are durable before the file is cut, so a crash in between leaves the new
// version followed by the tail of the old one, never less than either.
bool replaceContent(int fd, std::string_view bytes)
{
    return writeAllAt(fd, bytes) && ::fsync(fd) == 0 && ::ftruncate(fd, off_t(bytes.size())) == 0 &&
           ::fsync(fd) == 0;
}

} // namespace

bool readWholeFile(int fd, size_t maxBytes, std::string& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    // Refuses an oversized file before anything is read, leaving bytes as it was; exactly maxBytes
    // is accepted.
    if (info.st_size < 0 || size_t(info.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    bytes.clear();
    char block[64 * 1024];
    off_t offset = 0;
    for (;;) {
        ssize_t got = ::pread(fd, block, sizeof block, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(block, size_t(got));
        offset += got;
        // The file may have grown since fstat(), so the limit is checked again on what was really
        // read.
        if (bytes.size() > maxBytes) {
            errno = EFBIG;
            return false;
        }
    }
}

InPlaceResult rewriteInPlace(int fd, std::string_view oldBytes, std::string_view newBytes)
{
    if (replaceContent(fd, newBytes))
        return InPlaceResult::Written;
    // Putting the old bytes back makes further calls that can overwrite errno.
    int failure = errno;
    bool restored = replaceContent(fd, oldBytes);
    errno = failure;
    return restored ? InPlaceResult::Restored : InPlaceResult::Damaged;
}
