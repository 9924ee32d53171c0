#ifndef ZENTRAVOX_CATALOGUE_CATALOGUEWATCH_H
#define ZENTRAVOX_CATALOGUE_CATALOGUEWATCH_H

#include <string>

#include "fileio/fileidentity.h"

// Notices, without polling, when the catalogue file changes on disk: rewritten in place, replaced
// by a rename (rsync, configuration management tools), created, removed, or changed behind a
// symbolic link. It debounces a file that is being written: news of a write that has not ended
// waits until nothing has touched the file for debounceMs.
//
// descriptor() becomes readable when something happened; takeChange() then tells whether to
// read the file again. Nothing waits, and nothing in here reads the file: both are meant for an
// event loop that sleeps on the descriptor beside the keyboard.
class CatalogueWatch {
public:
    static const int defaultDebounceMs = 2000;

    explicit CatalogueWatch(const char* fileName, int debounceMs = defaultDebounceMs);
    ~CatalogueWatch();
    CatalogueWatch(const CatalogueWatch&) = delete;
    CatalogueWatch& operator=(const CatalogueWatch&) = delete;

    // Readable when there is news; -1 when the system offers no watching (nothing ever changes).
    int descriptor() const { return readyFd; }

    enum class Change {
        None,
        // The file may have its new contents for good (closed after writing, renamed, removed):
        // read it, and keep what was read only when it is complete; when it is not, say so with
        // readIncomplete(), so that it is read again after the debounce.
        Finished,
        // Nothing has touched the file for debounceMs since a change that was not taken: read
        // it, whatever it holds.
        Debounced
    };
    // Takes in what happened since the last call. A file that is, by its status, still the one
    // last read (loaded) has not changed.
    Change takeChange(const FileIdentity& loaded = FileIdentity());
    // The file read after Finished was not complete: its writer may not be done yet.
    void readIncomplete() { startDebounce(); }

private:
    enum Touch { Untouched, Written, Finished };

    void watchFile();
    Touch takeNotifications();
    bool debounceElapsed();
    bool stillAsLoaded(const FileIdentity& loaded) const;
    void startDebounce();
    void stopDebounce();

    std::string fileName;
    int debounceMs;
    int readyFd = -1;  // epoll over the two below
    int notifyFd = -1; // inotify
    int timerFd = -1;  // the debounce timer
    int directoryWatch = -1;
    int fileWatch = -1;
    int targetDirectoryWatch = -1;
    std::string fileBaseName;
    std::string targetBaseName;
    bool debouncing = false;
};

#endif
