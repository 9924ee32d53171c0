/*
 * Overwrites an open file by position, with writes and syncs ordered by how its reader finds the
 * end of the text. rewriteInPlace runs the chosen order with the new bytes and, if a step fails,
 * the same order again with the old ones, which the caller must have read beforehand. Positioned
 * reads and writes ignore the descriptor's own offset, so no step has to seek first.
 */
#include "fileio/inplacerewrite.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "fileio/readretrying.h"

namespace {

const char ctrlZ = 26;

bool writeAllAt(int fd, std::string_view bytes, off_t at = 0)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, since retrying a write that makes no progress could loop
        // forever.
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

bool cutTo(int fd, size_t length)
{
    return ::ftruncate(fd, off_t(length)) == 0 && ::fsync(fd) == 0;
}

// The new bytes are durable before the file is cut, so a crash in between leaves the new
// version followed by the tail of the old one, never less than either.
bool replacePlainly(int fd, std::string_view bytes)
{
    return writeAllAt(fd, bytes) && ::fsync(fd) == 0 && cutTo(fd, bytes.size());
}

// A kill between two steps leaves the file reading as one of the two texts (see InPlaceOrder).
bool replaceReadably(int fd, std::string_view bytes)
{
    // The length comes from the file itself, because a restore starts from whatever size the
    // failed attempt left.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    const size_t oldLength = size_t(info.st_size);
    // With 10 old bytes and 4 new ones, five are written, the text and a Ctrl-Z, and the cut to 4
    // drops the mark with the old tail. Equal lengths leave no tail, so they need no mark.
    if (bytes.size() <= oldLength) {
        std::string ended(bytes);
        if (bytes.size() < oldLength)
            ended += ctrlZ;
        return writeAllAt(fd, ended) && ::fsync(fd) == 0 && cutTo(fd, bytes.size());
    }
    // With 4 old bytes and 10 new ones, bytes 5 to 9 go out behind a Ctrl-Z at offset 4; then
    // bytes 0 to 4 replace the old text and that mark.
    std::string fencedTail(bytes.substr(oldLength));
    fencedTail[0] = ctrlZ;
    return writeAllAt(fd, fencedTail, off_t(oldLength)) && ::fsync(fd) == 0 &&
           writeAllAt(fd, bytes.substr(0, oldLength + 1)) && ::fsync(fd) == 0;
}

bool replaceContent(int fd, std::string_view bytes, InPlaceOrder order)
{
    return order == InPlaceOrder::Readable ? replaceReadably(fd, bytes) : replacePlainly(fd, bytes);
}

} // namespace

bool readWholeFile(int fd, size_t maxBytes, std::string& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    if (info.st_size < 0 || size_t(info.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    bytes.clear();
    char block[64 * 1024];
    off_t offset = 0;
    for (;;) {
        ssize_t got = preadRetrying(fd, block, sizeof block, offset);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(block, size_t(got));
        offset += got;
        // The file may have grown since the fstat, so the limit is checked again on what was
        // really read.
        if (bytes.size() > maxBytes) {
            errno = EFBIG;
            return false;
        }
    }
}

InPlaceResult rewriteInPlace(int fd, std::string_view oldBytes, std::string_view newBytes,
                             InPlaceOrder order)
{
    if (replaceContent(fd, newBytes, order))
        return InPlaceResult::Written;
    int failure = errno;
    bool restored = replaceContent(fd, oldBytes, order);
    errno = failure;
    return restored ? InPlaceResult::Restored : InPlaceResult::Damaged;
}
