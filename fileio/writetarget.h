#ifndef ZENTRAVOX_FILEIO_WRITETARGET_H
#define ZENTRAVOX_FILEIO_WRITETARGET_H

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// Finding the file a save may change, without being led by a symbolic link that someone else
// planted. A save by root, or by any user, must not become a way for another user to have a file
// of their choosing replaced or truncated: a link is followed only when it belongs to the user
// who saves or to root (who could change the file anyway). The kernel's protected_symlinks rule
// also trusts a link that belongs to the owner of its directory, but that is the very link a user
// plants in a directory of their own, so it is not trusted here. Every directory on the way is
// opened relative to the one before it without following links, so nothing can be swapped in
// between the check and the use. Only a regular file (or no file yet) is ever written.

// Why a target was refused.
struct WriteRefusal {
    enum Kind {
        None,
        UntrustedLink, // link (a path) belongs to linkOwner, neither the saver nor root
        NotRegular,    // path is a directory, device, FIFO or socket (fileType: its S_IFMT)
        Unresolved,    // the name leads nowhere that can be written (errno tells why)
        NoJournalPlace // it must be rewritten in place, and the user has no journal folder
                       // (see rewritejournal.h) to make that safe
    };
    Kind kind = None;
    std::string link;
    uid_t linkOwner = 0;
    mode_t fileType = 0;

    bool refused() const { return kind != None; }
};

// The target once resolved: a directory open without following links, and the name of the final
// entry in it, which is not followed either.
class WriteTarget {
public:
    WriteTarget() = default;
    ~WriteTarget();
    WriteTarget(const WriteTarget&) = delete;
    WriteTarget& operator=(const WriteTarget&) = delete;

    // Resolves name. With followLinks, links are followed as said above, the final one too;
    // without, only the directories on the way are, and a link of the final name stays the
    // target (to be replaced, not written through). False, with refusal() and errno set, when no
    // file may be written there; a target that is there and not a regular file is refused
    // unless it is a link that is not followed.
    bool resolve(const char* name, bool followLinks);

    int directory() const { return directoryFd; }
    const std::string& directoryPath() const { return directoryName; }
    const std::string& baseName() const { return base; }
    std::string path() const;
    // Whether the final entry is there, and its status (not followed).
    bool exists() const { return found; }
    const struct stat& status() const { return info; }
    const WriteRefusal& refusal() const { return why; }

private:
    bool refuse(WriteRefusal::Kind kind, int error);
    bool enterDirectory(const std::string& component);
    bool followLink(const std::string& component, std::string& rest);

    int directoryFd = -1;
    std::string directoryName;
    std::string base;
    bool found = false;
    struct stat info {};
    WriteRefusal why;
};

// "a device", "a directory", "a FIFO", "a socket", "a special file" for a file type (S_IFMT).
const char* fileTypeName(mode_t fileType);

// The login name of uid, or its number when it has none.
std::string userNameOf(uid_t uid);

#endif
