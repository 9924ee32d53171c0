#include "fileio/dostextwriter.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "fileio/filepermission.h"
#include "fileio/inplacerewrite.h"
#include "fileio/pathparts.h"
#include "fileio/pendingtemporary.h"
#include "fileio/regularfile.h"
#include "fileio/staletemporaries.h"
#include "fileio/writeall.h"

namespace {

// The most a rewrite in place holds of the old file, to put it back when the rewrite fails.
const size_t maxInPlaceBytes = 64 * 1024 * 1024;

// "dir/name" gives "dir/.name.<pid>.XXXXXX": the temporary file must lie in the target's
// directory, or the final rename could not be atomic.
std::string temporaryTemplateFor(const std::string& target)
{
    const std::string baseName = baseNameOf(target);
    return target.substr(0, target.size() - baseName.size()) + temporaryTemplate(baseName);
}

// The file a symbolic link leads to (through any chain of links); name itself otherwise. False
// for a link that leads nowhere: there is no file to write through it.
bool resolveLink(const char* name, std::string& target)
{
    struct stat link {};
    if (::lstat(name, &link) != 0 || !S_ISLNK(link.st_mode)) {
        target = name;
        return true;
    }
    char resolved[PATH_MAX];
    if (!::realpath(name, resolved))
        return false;
    target = resolved;
    return true;
}

// mkstemp creates its file with mode 0600; a new file should get what a newly created one
// would. The umask can only be read by setting it, so it is put back at once.
mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable. A failure here cannot be undone any more (the target has
// already been replaced), so it is not reported.
void syncDirectory(const std::string& directory)
{
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

DosTextWriter::~DosTextWriter()
{
    discard();
}

bool DosTextWriter::open(const char* name, int openOptions)
{
    discard();
    error = damaged = inPlace = false;
    errorCode = 0;
    written = ContentHash();
    options = openOptions;
    if (!(options & FollowLink))
        targetName = name;
    else if (!resolveLink(name, targetName))
        return fail();
    targetExists = ::stat(targetName.c_str(), &targetInfo) == 0;
    if (targetExists && !permissionBitsAllowWriting(targetInfo)) {
        errno = EACCES;
        return fail();
    }
    removeStaleTemporaries(directoryOf(targetName), baseNameOf(targetName));
    if (openTemporaryFile())
        return true;
    // A directory that may not be written leaves the file itself to be rewritten.
    int refusal = errno;
    if (targetExists && openForRewrite((options & FollowLink) ? 0 : O_NOFOLLOW))
        return true;
    errno = refusal;
    return fail();
}

// The temporary file is created and recorded with the terminating signals held back, so that
// one of them cannot leave a file behind that nobody knows of.
bool DosTextWriter::openTemporaryFile()
{
    std::string pattern = temporaryTemplateFor(targetName);
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    TerminatingSignalsBlocked blocked;
    fd = mkstemp(path.data());
    if (fd < 0)
        return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    holdTemporary(fd);
    temporaryName = path.data();
    recordPendingTemporary(temporaryName.c_str());
    return true;
}

// Only a regular file is rewritten, and not through a link unless links are followed.
bool DosTextWriter::openForRewrite(int linkFlag)
{
    fd = openRegularFile(targetName.c_str(), O_RDWR | linkFlag);
    if (fd < 0)
        return false;
    if (!readWholeFile(fd, maxInPlaceBytes, oldBytes)) {
        int failure = errno;
        ::close(fd);
        fd = -1;
        errno = failure;
        return false;
    }
    inPlace = true;
    return true;
}

bool DosTextWriter::write(std::string_view text)
{
    if (error || fd < 0)
        return fail();
    const char* rest = text.data();
    const char* end = rest + text.size();
    while (rest < end) {
        const char* newline = static_cast<const char*>(std::memchr(rest, '\n', size_t(end - rest)));
        const char* pieceEnd = newline ? newline : end;
        buffer.append(rest, size_t(pieceEnd - rest));
        if (newline)
            buffer.append("\r\n", 2);
        rest = newline ? newline + 1 : end;
    }
    // A rewrite in place keeps everything until the commit: the target must not change before.
    if (!inPlace && buffer.size() >= bufferLimit && !flushBuffer())
        return fail();
    return true;
}

bool DosTextWriter::printf(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0)
        return fail();
    if (size_t(length) < sizeof small)
        return write(std::string_view(small, size_t(length)));

    std::vector<char> large(size_t(length) + 1);
    va_start(args, format);
    std::vsnprintf(large.data(), large.size(), format, args);
    va_end(args);
    return write(std::string_view(large.data(), size_t(length)));
}

bool DosTextWriter::commit()
{
    if (error || fd < 0)
        return fail();
    bool done = inPlace ? applyModeInPlace() && rewriteTarget()
                        : finishTemporaryFile() && renameOverTarget();
    if (!done)
        return fail();
    return true;
}

// The rename and forgetting the temporary file go together: a signal in between would remove
// a file of that name that is no longer ours.
bool DosTextWriter::renameOverTarget()
{
    TerminatingSignalsBlocked blocked;
    if (std::rename(temporaryName.c_str(), targetName.c_str()) != 0)
        return false;
    temporaryName.clear();
    forgetPendingTemporary();
    syncDirectory(directoryOf(targetName));
    return true;
}

// A rewritten file ends up with the mode a replaced one would get: unless its attributes are
// kept, the mode of a new file (launcher.pwd, for one, must stay its owner's alone).
bool DosTextWriter::applyModeInPlace()
{
    return (options & KeepAttributes) || ::fchmod(fd, newFileMode()) == 0;
}

// A signal waits until the rewrite is over, so the target is never left half rewritten.
bool DosTextWriter::rewriteTarget()
{
    InPlaceResult result;
    written.add(buffer.data(), buffer.size());
    {
        TerminatingSignalsBlocked blocked;
        result =
            rewriteInPlace(fd, oldBytes, buffer,
                           (options & EndsAtCtrlZ) ? InPlaceOrder::Readable : InPlaceOrder::Plain);
    }
    damaged = result == InPlaceResult::Damaged;
    int failure = errno;
    int closed = ::close(fd);
    fd = -1;
    if (result != InPlaceResult::Written) {
        errno = failure;
        return false;
    }
    return closed == 0;
}

void DosTextWriter::discard()
{
    int saved = errno;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temporaryName.empty()) {
        ::unlink(temporaryName.c_str());
        forgetPendingTemporary();
    }
    temporaryName.clear();
    oldBytes.clear();
    buffer.clear();
    inPlace = false;
    errno = saved;
}

bool DosTextWriter::flushBuffer()
{
    written.add(buffer.data(), buffer.size());
    bool ok = writeAll(fd, buffer.data(), buffer.size());
    buffer.clear();
    return ok;
}

// Everything that must succeed before the temporary file may replace the target. The descriptor
// is closed here in every case, and a failed close counts as a failed write.
bool DosTextWriter::finishTemporaryFile()
{
    bool ok = flushBuffer() && ::fsync(fd) == 0 && applyAttributes();
    int failure = errno;
    int closed = ::close(fd);
    fd = -1;
    if (!ok)
        errno = failure;
    return ok && closed == 0;
}

// The owner goes first: changing it clears the set-user-ID and set-group-ID bits.
bool DosTextWriter::applyAttributes()
{
    if (!(options & KeepAttributes) || !targetExists)
        return ::fchmod(fd, newFileMode()) == 0;
    if (::geteuid() == 0 && ::fchown(fd, targetInfo.st_uid, targetInfo.st_gid) != 0)
        return false;
    return ::fchmod(fd, targetInfo.st_mode & 07777) == 0;
}

// Records the failure and drops the temporary file, so the target stays as it was.
bool DosTextWriter::fail()
{
    if (!error)
        errorCode = errno;
    error = true;
    discard();
    errno = errorCode;
    return false;
}
