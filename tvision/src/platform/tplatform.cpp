#include <tvision/tplatform.h>

#include <memory>

#include "platform/tterminaldriver.h"

namespace {

TPlatformDriver* installed = nullptr;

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
