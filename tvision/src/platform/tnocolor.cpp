/*
 * Checks the environment and a terminal's capabilities for colour, and can strip colour from those
 * capabilities.
 */
#include "platform/tnocolor.h"

#include <cstdlib>

Boolean colorsRefused() noexcept
{
    // Null when the variable is unset, so that is tested before the dereference.
    const char* setting = std::getenv("NO_COLOR");
    return setting != nullptr && *setting != '\0';
}

void leaveOutColors(TTerminalCapabilities& caps) noexcept
{
    caps.setaf.clear();
    caps.setab.clear();
    caps.colors = 0;
}

Boolean showsColors(const TTerminalCapabilities& caps) noexcept
{
    return !caps.setaf.empty() && !caps.setab.empty() && caps.colors >= 8;
}
