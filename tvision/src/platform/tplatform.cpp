#include <tvision/tplatform.h>

#include <algorithm>
#include <memory>

#include <poll.h>

#include "platform/tterminaldriver.h"
#include "tviewinternal.h"

namespace {

TPlatformDriver* installed = nullptr;

// A wake descriptor and the modal loop it belongs to, told by the view that loop runs (null for
// the program's own loop, and outside any loop).
struct WakeDescriptor {
    int fd;
    const TView* loop;
};
std::vector<WakeDescriptor> wakeFds;
// Those of wakeFds that the running loop watches; as large as wakeFds, so that finding them
// allocates nothing.
std::vector<int> watchedNow;

auto holding(int fd) noexcept
{
    return [fd](const WakeDescriptor& known) { return known.fd == fd; };
}

TPlatformDriver& terminalDriver() noexcept
{
    static std::unique_ptr<TPlatformDriver> driver(createTerminalDriver());
    return *driver;
}

} // namespace

void TPlatform::setDriver(TPlatformDriver* driver) noexcept
{
    installed = driver;
}

TPlatformDriver& TPlatform::driver() noexcept
{
    return installed != nullptr ? *installed : terminalDriver();
}

void TPlatform::addWakeDescriptor(int fd)
{
    if (fd < 0 || std::any_of(wakeFds.begin(), wakeFds.end(), holding(fd)))
        return;
    watchedNow.reserve(wakeFds.size() + 1);
    wakeFds.push_back({fd, theTopView});
}

void TPlatform::removeWakeDescriptor(int fd) noexcept
{
    wakeFds.erase(std::remove_if(wakeFds.begin(), wakeFds.end(), holding(fd)), wakeFds.end());
}

const std::vector<int>& TPlatform::wakeDescriptors() noexcept
{
    watchedNow.clear();
    for (const WakeDescriptor& known : wakeFds)
        if (known.loop == theTopView)
            watchedNow.push_back(known.fd);
    return watchedNow;
}

Boolean TPlatform::wakeDescriptorReady() noexcept
{
    for (int fd : wakeDescriptors()) {
        pollfd watched = {fd, POLLIN, 0};
        if (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN))
            return True;
    }
    return False;
}
