#include "fileio/dostextwriter.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "fileio/filepermission.h"
#include "fileio/inplacerewrite.h"
#include "fileio/pendingtemporary.h"
#include "fileio/regularfile.h"
#include "fileio/rewritejournal.h"
#include "fileio/staletemporaries.h"
#include "fileio/uniquefile.h"
#include "fileio/writeall.h"

namespace {

// The most a rewrite in place holds of the old file, to put it back when the rewrite fails.
const size_t maxInPlaceBytes = 64 * 1024 * 1024;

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
void syncDirectory(int directory)
{
    int dirFd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    why = WriteRefusal();
    if (!target.resolve(name, options & FollowLink)) {
        why = target.refusal();
        return fail();
    }
    if (!readTargetStatus())
        return fail();
    removeStaleTemporaries(target.directoryPath(), target.baseName());
    if (openTemporaryFile())
        return true;
    // A directory that may not be written leaves the file itself to be rewritten.
    int refusal = errno;
    if (targetExists && (options & Journaled)) {
        journalFolder = journalDirectory();
        if (journalFolder.empty()) {
            why.kind = WriteRefusal::NoJournalPlace;
            errno = refusal;
            return fail();
        }
    }
    if (targetExists && openForRewrite())
        return true;
    errno = refusal;
    return fail();
}

// The status that decides whether the target may be written and what it keeps. A link of the
// target's name that is not followed is replaced, not written through, but a read-only file it
// leads to is not replaced that way either.
bool DosTextWriter::readTargetStatus()
{
    targetExists = target.exists();
    targetInfo = target.status();
    if (targetExists && S_ISLNK(targetInfo.st_mode)) {
        struct stat led {};
        if (::fstatat(target.directory(), target.baseName().c_str(), &led, 0) == 0)
            targetInfo = led;
    }
    if (targetExists && !permissionBitsAllowWriting(targetInfo)) {
        errno = EACCES;
        return false;
    }
    return true;
}

// The temporary file is created and recorded with the terminating signals held back, so that
// one of them cannot leave a file behind that nobody knows of.
bool DosTextWriter::openTemporaryFile()
{
    std::string base = temporaryTemplate(target.baseName());
    TerminatingSignalsBlocked blocked;
    fd = createUniqueFileAt(target.directory(), base);
    if (fd < 0)
        return false;
    holdTemporary(fd);
    temporaryBase = base;
    temporaryName = target.directoryPath() + "/" + base;
    recordPendingTemporary(temporaryName.c_str());
    return true;
}

// Only a regular file is rewritten, never through a link: a link that may be followed has been
// already, and one that may not stays as it is.
bool DosTextWriter::openForRewrite()
{
    fd = openRegularFileAt(target.directory(), target.baseName().c_str(), O_RDWR | O_NOFOLLOW);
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
    if (::renameat(target.directory(), temporaryBase.c_str(), target.directory(),
                   target.baseName().c_str()) != 0)
        return false;
    temporaryName.clear();
    temporaryBase.clear();
    forgetPendingTemporary();
    syncDirectory(target.directory());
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
        InPlaceOrder order = (options & EndsAtCtrlZ) ? InPlaceOrder::Readable : InPlaceOrder::Plain;
        result = (options & Journaled) ? rewriteJournaled(order)
                                       : rewriteInPlace(fd, oldBytes, buffer, order);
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

// The journal is complete on the disk before the target changes, and goes once the target holds
// the new bytes or the old ones again. After a rewrite that could not put the old bytes back it
// stays, so that the next start completes the rewrite.
InPlaceResult DosTextWriter::rewriteJournaled(InPlaceOrder order)
{
    struct stat now {};
    RewriteJournal journal;
    if (::fstat(fd, &now) != 0 || !journal.record(journalFolder, now, oldBytes, buffer))
        return InPlaceResult::Restored;
    InPlaceResult result = rewriteInPlace(fd, oldBytes, buffer, order);
    int failure = errno;
    if (result != InPlaceResult::Damaged)
        journal.remove();
    errno = failure;
    return result;
}

void DosTextWriter::discard()
{
    int saved = errno;
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!temporaryBase.empty()) {
        ::unlinkat(target.directory(), temporaryBase.c_str(), 0);
        forgetPendingTemporary();
    }
    temporaryName.clear();
    temporaryBase.clear();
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
