#include "catalogue/cataloguewatch.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "fileio/pathparts.h"
#include "fileio/readretrying.h"

namespace {

// In the directories: whatever can put a new file under the name or take it away.
const uint32_t directoryEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                 IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
// On the file itself, through a symbolic link: a rewrite in place.
const uint32_t fileEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool descriptorReadable(int fd)
{
    pollfd watched = {fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN);
}

// Replaces a watch by a new one on path; the old one goes unless it is the one kept.
void rewatch(int notifyFd, int& watch, const std::string& path, uint32_t events, int kept)
{
    int renewed = path.empty() ? -1 : inotify_add_watch(notifyFd, path.c_str(), events);
    if (watch >= 0 && watch != renewed && watch != kept)
        inotify_rm_watch(notifyFd, watch);
    watch = renewed;
}

} // namespace

CatalogueWatch::CatalogueWatch(const char* name, int debounce)
    : fileName(name), debounceMs(debounce), fileBaseName(baseNameOf(name))
{
    notifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    readyFd = epoll_create1(EPOLL_CLOEXEC);
    directoryWatch =
        notifyFd < 0 ? -1
                     : inotify_add_watch(notifyFd, directoryOf(fileName).c_str(), directoryEvents);
    bool ready = notifyFd >= 0 && timerFd >= 0 && readyFd >= 0 && directoryWatch >= 0;
    for (int fd : {notifyFd, timerFd}) {
        epoll_event news = {};
        news.events = EPOLLIN;
        ready = ready && epoll_ctl(readyFd, EPOLL_CTL_ADD, fd, &news) == 0;
    }
    if (!ready) {
        // Without a watch the catalogue is read as before: whenever a launcher is built.
        closeDescriptor(readyFd);
        closeDescriptor(timerFd);
        closeDescriptor(notifyFd);
        return;
    }
    watchFile();
}

CatalogueWatch::~CatalogueWatch()
{
    closeDescriptor(readyFd);
    closeDescriptor(timerFd);
    closeDescriptor(notifyFd);
}

// The file itself, and when it is a symbolic link the directory of what it points to, since a
// rename there replaces the catalogue without touching this directory. Done again after every
// change, as the link or the file may be new.
void CatalogueWatch::watchFile()
{
    rewatch(notifyFd, fileWatch, fileName, fileEvents, -1);
    char target[PATH_MAX];
    std::string targetPath = realpath(fileName.c_str(), target) ? target : "";
    targetBaseName = baseNameOf(targetPath);
    rewatch(notifyFd, targetDirectoryWatch, targetPath.empty() ? "" : directoryOf(targetPath),
            directoryEvents, directoryWatch);
}

CatalogueWatch::Change CatalogueWatch::takeChange(const FileIdentity& loaded)
{
    if (readyFd < 0 || !descriptorReadable(readyFd))
        return Change::None;
    Touch touch = takeNotifications();
    bool debounced = debounceElapsed();
    if (touch == Finished)
        watchFile();
    if (touch != Untouched && stillAsLoaded(loaded)) {
        stopDebounce();
        return Change::None;
    }
    if (touch == Finished) {
        stopDebounce();
        return Change::Finished;
    }
    if (touch == Written) {
        startDebounce();
        return Change::None;
    }
    if (debounced && debouncing) {
        debouncing = false;
        return stillAsLoaded(loaded) ? Change::None : Change::Debounced;
    }
    return Change::None;
}

// The news was of a change that the last load has already read: the file is, by its status,
// the one that was read.
bool CatalogueWatch::stillAsLoaded(const FileIdentity& loaded) const
{
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && unchangedSince(loaded, info);
}

// Reads every notification that is waiting. Finished when one may have given the file new
// contents for good (a close after writing, a rename, a removal, a lost notification); Written
// when it is only being written to.
CatalogueWatch::Touch CatalogueWatch::takeNotifications()
{
    Touch touch = Untouched;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t got = readRetrying(notifyFd, buffer, sizeof(buffer));
        if (got <= 0)
            return touch;
        for (char* at = buffer; at < buffer + got;) {
            const inotify_event* news = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + news->len;
            if (news->mask & IN_IGNORED) {
                if (news->wd == fileWatch)
                    fileWatch = -1;
                continue;
            }
            bool aboutFile =
                news->mask & IN_Q_OVERFLOW || (news->len == 0 && news->wd == fileWatch) ||
                (news->len > 0 && (fileBaseName == news->name || targetBaseName == news->name));
            if (!aboutFile)
                continue;
            touch = news->mask == IN_MODIFY && touch != Finished ? Written : Finished;
        }
    }
}

bool CatalogueWatch::debounceElapsed()
{
    uint64_t expirations = 0;
    return ::read(timerFd, &expirations, sizeof(expirations)) == sizeof(expirations);
}

void CatalogueWatch::startDebounce()
{
    itimerspec delay = {};
    delay.it_value.tv_sec = debounceMs / 1000;
    delay.it_value.tv_nsec = long(debounceMs % 1000) * 1000000L;
    if (delay.it_value.tv_sec == 0 && delay.it_value.tv_nsec == 0)
        delay.it_value.tv_nsec = 1;
    debouncing = timerfd_settime(timerFd, 0, &delay, nullptr) == 0;
}

void CatalogueWatch::stopDebounce()
{
    itimerspec off = {};
    timerfd_settime(timerFd, 0, &off, nullptr);
    debouncing = false;
}
