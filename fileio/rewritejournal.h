#ifndef ZENTRAVOX_FILEIO_REWRITEJOURNAL_H
#define ZENTRAVOX_FILEIO_REWRITEJOURNAL_H

#include <string>
#include <string_view>

#include <sys/stat.h>

// A rewrite in place (see inplacerewrite.h) that no kill and no power cut can leave half done.
// No single write of more than a page is whole after a kill, and after a power cut no write is
// whole that was not synced, so no order of writes to the file alone can make its rewrite whole.
// Before the file is touched, the old and the new bytes go to a journal, which is synced, renamed
// into place and synced again: from then on the rewrite can be completed from the journal at any
// time. The journal is removed once the file holds the new bytes on the disk; the next start
// completes one that a killed process left (finishInterruptedRewrite).
//
// The journals lie in a folder of the user's own that outlives a power cut:
// $XDG_STATE_HOME/zentravox, else ~/.local/state/zentravox. Not $XDG_RUNTIME_DIR (a power cut
// empties it), not the file's own folder (the reason for a rewrite in place is that it may not
// be written), not /tmp (others may write there, and it may be emptied at boot). The folder must
// belong to the user and be closed to others: a journal is written into the file as it stands.

// The journal folder, made (mode 0700) when it is not there yet; empty, with errno set, when
// there is none that the user owns alone and may write.
std::string journalDirectory();

// The journal of one rewrite, held (flock-ed) from record() to remove(), so that another process
// that looks for interrupted rewrites meanwhile leaves it alone.
class RewriteJournal {
public:
    RewriteJournal() = default;
    // Closes the journal without removing it: a rewrite that went wrong is completed later.
    ~RewriteJournal();
    RewriteJournal(const RewriteJournal&) = delete;
    RewriteJournal& operator=(const RewriteJournal&) = delete;

    // Puts the complete journal of a rewrite of the file that target describes (its fstat) from
    // oldBytes to newBytes in directory, on the disk. False, with errno set and nothing left
    // behind, when it cannot.
    bool record(const std::string& directory, const struct stat& target, std::string_view oldBytes,
                std::string_view newBytes);
    // The rewrite is over (done, or the old bytes are back): the journal goes.
    void remove();

private:
    int directoryFd = -1;
    int fd = -1;
    std::string name;
};

// What finishInterruptedRewrite found and did.
enum class JournalReplay {
    NoJournal,      // no rewrite of the file was interrupted
    Busy,           // a live process is rewriting it now; nothing was done
    Completed,      // the file held part of the rewrite and now holds all of its new bytes
    AlreadyDone,    // the file held the new bytes already; the journal was removed
    Incomplete,     // the journal was cut short (the file was never touched); it was removed
    ChangedByOther, // the file holds what neither the rewrite nor its start could leave: someone
                    // else wrote it since, so it was kept as it is and the journal removed
    Failed          // the file could not be completed now (errno); the journal stays for later
};

// Completes or discards the journal of an interrupted rewrite of the file that name leads to (as
// WriteTarget follows links). Cheap when there is none: one stat of each.
JournalReplay finishInterruptedRewrite(const char* name);

#endif
