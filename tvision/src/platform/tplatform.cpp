#include <tvision/tplatform.h>

#include <algorithm>
#include <memory>

#include <poll.h>

#include "platform/tterminaldriver.h"

namespace {

TPlatformDriver* installed = nullptr;
std::vector<int> wakeFds;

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
    if (fd >= 0 && std::find(wakeFds.begin(), wakeFds.end(), fd) == wakeFds.end())
        wakeFds.push_back(fd);
}

void TPlatform::removeWakeDescriptor(int fd) noexcept
{
    wakeFds.erase(std::remove(wakeFds.begin(), wakeFds.end(), fd), wakeFds.end());
}

const std::vector<int>& TPlatform::wakeDescriptors() noexcept
{
    return wakeFds;
}

Boolean TPlatform::wakeDescriptorReady() noexcept
{
    for (int fd : wakeFds) {
        pollfd watched = {fd, POLLIN, 0};
        if (poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN))
            return True;
    }
    return False;
}
