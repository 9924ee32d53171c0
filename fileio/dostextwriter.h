#ifndef ZENTRAVOX_FILEIO_DOSTEXTWRITER_H
#define ZENTRAVOX_FILEIO_DOSTEXTWRITER_H

#include <string>
#include <string_view>

#include <sys/stat.h>

#include "fileio/contenthash.h"
#include "fileio/inplacerewrite.h"
#include "fileio/writetarget.h"

// Writes a text file the way MS-DOS text mode does (every '\n' becomes CR LF), and changes the
// target only at a successful commit(). Where the target's directory may be written, the text
// goes to a temporary file beside the target, which the commit renames over it all at once;
// the temporary file is removed on any failure, when the writer is destroyed without a commit,
// and when SIGINT, SIGTERM or SIGHUP end the process meanwhile (see pendingtemporary.h). Where
// the directory may not be written but the target may, the commit rewrites the target in place
// (see inplacerewrite.h). Either way, whenever anything fails the target keeps exactly the bytes
// it had (or stays absent), unless targetDamaged() says otherwise.
class DosTextWriter {
public:
    // How open() treats the target; flags that may be combined.
    enum Options {
        NewFile = 0,
        // A symbolic link is written through: the file it leads to changes and the link stays.
        // Only a link of the saver's or root's is followed (see writetarget.h). Without it, a
        // link of the target's name is replaced by the new file.
        FollowLink = 1,
        // A replaced file keeps its permission bits and, when root writes it, its owner and
        // group. Without it, the file gets the mode a newly created one would (0666 less the
        // umask), also when it is rewritten in place.
        KeepAttributes = 2,
        // The target is read up to its first Ctrl-Z (launcher.cfg): a rewrite in place then keeps
        // it reading as the old or the new text at every step (InPlaceOrder::Readable).
        EndsAtCtrlZ = 4,
        // A rewrite in place goes through a journal (see rewritejournal.h), so that a kill or a
        // power cut at any moment leaves a rewrite that the next start completes. Without a
        // journal folder the target is not rewritten in place at all: open() refuses
        // (WriteRefusal::NoJournalPlace).
        Journaled = 8
    };

    DosTextWriter() = default;
    ~DosTextWriter();
    DosTextWriter(const DosTextWriter&) = delete;
    DosTextWriter& operator=(const DosTextWriter&) = delete;

    // Gets ready to write the named target. False, with errno set, when it cannot be written:
    // when neither a temporary file can be made beside it nor the target itself rewritten, when
    // the target exists but its permission bits do not let this process write it (a read-only
    // file is never replaced, not even by root), and when refusal() says why it may not be
    // written at all: only a regular file is ever replaced or rewritten, and a link is followed
    // only as WriteTarget allows. Stale temporary files of an earlier save of the same target
    // that was killed are removed on the way.
    bool open(const char* name, int options = NewFile);

    // Appends text, '\n' written as CR LF. False once anything has failed.
    bool write(std::string_view text);
    bool printf(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Makes the target hold what was written, on the disk. False, with errno set and the target
    // untouched (see targetDamaged) and no temporary file left, when any step fails or anything
    // failed before.
    bool commit();

    // Gives up: removes the temporary file and leaves the target as it was.
    void discard();

    bool failed() const
    {
        return error;
    }
    // A hash of the bytes written (CR LF and all), as DosTextReader::contentHash gives it for the
    // file after a successful commit.
    std::uint64_t contentHash() const
    {
        return written.value();
    }
    // Why open() refused the target, beyond errno; kind None for any other failure.
    const WriteRefusal& refusal() const
    {
        return why;
    }
    // The errno of the first failure; 0 while nothing failed.
    int errorNumber() const
    {
        return errorCode;
    }
    // True when a rewrite in place failed and the old bytes could not be put back either: the
    // target may now hold neither version.
    bool targetDamaged() const
    {
        return damaged;
    }

private:
    static const size_t bufferLimit = 64 * 1024;

    bool openTemporaryFile();
    bool openForRewrite();
    bool readTargetStatus();
    bool flushBuffer();
    bool fail();
    bool finishTemporaryFile();
    bool applyAttributes();
    bool applyModeInPlace();
    bool renameOverTarget();
    bool rewriteTarget();
    InPlaceResult rewriteJournaled(InPlaceOrder order);

    int fd = -1;
    int options = NewFile;
    bool inPlace = false;
    bool error = false;
    bool damaged = false;
    int errorCode = 0;
    bool targetExists = false;
    struct stat targetInfo {};
    WriteTarget target;
    WriteRefusal why;
    std::string journalFolder;
    std::string temporaryName;
    std::string temporaryBase;
    std::string oldBytes;
    std::string buffer;
    ContentHash written;
};

#endif
