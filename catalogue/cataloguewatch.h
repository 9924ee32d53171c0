#ifndef ZENTRAVOX_CATALOGUE_CATALOGUEWATCH_H
#define ZENTRAVOX_CATALOGUE_CATALOGUEWATCH_H

#include <string>

#include "fileio/fileidentity.h"

// Notices, without polling, when the catalogue file changes on disk: rewritten in place, replaced
// by a rename (rsync, configuration management tools), created, removed, or changed behind a
// symbolic link. A change is ready to be shown once the file reads as complete, or once nothing
// has touched it for quietMs, so that a half-written file is not shown.
//
// descriptor() becomes readable when something happened; changeReady() then tells whether to
// read the file again. Nothing waits: both are meant for an event loop that sleeps on the
// descriptor beside the keyboard.
class CatalogueWatch {
public:
    static const int defaultQuietMs = 2000;

    explicit CatalogueWatch(const char* fileName, int quietMs = defaultQuietMs);
    ~CatalogueWatch();
    CatalogueWatch(const CatalogueWatch&) = delete;
    CatalogueWatch& operator=(const CatalogueWatch&) = delete;

    // Readable when there is news; -1 when the system offers no watching (nothing is ever ready).
    int descriptor() const { return readyFd; }

    // Takes in what happened since the last call. True once per change that is ready to be read.
    // A file that is, by its status, still the one last read (loaded) has no change to read:
    // nothing in here reads the file itself, beyond its last bytes.
    bool changeReady(const FileIdentity& loaded = FileIdentity());

private:
    enum Touch { Untouched, Written, Finished };

    void watchFile();
    Touch takeNotifications();
    bool quietMomentPassed();
    bool stillAsLoaded(const FileIdentity& loaded) const;
    void startQuietMoment();
    void stopQuietMoment();

    std::string fileName;
    int quietMs;
    int readyFd = -1;      // epoll over the two below
    int notifyFd = -1;     // inotify
    int timerFd = -1;      // the quiet moment
    int directoryWatch = -1;
    int fileWatch = -1;
    int targetDirectoryWatch = -1;
    std::string fileBaseName;
    std::string targetBaseName;
    bool waitingForQuiet = false;
};

#endif
