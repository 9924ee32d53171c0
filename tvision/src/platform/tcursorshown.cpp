/*
 * Reads the environment afresh on each call, caching nothing.
 */
#include "platform/tcursorshown.h"

#include <cstdlib>
#include <cstring>

Boolean cursorAlwaysShown() noexcept
{
    const char* setting = std::getenv("TVISION_SHOW_CURSOR");
    // The whole text is compared, so "00" and "no" give True.
    return setting != nullptr && *setting != '\0' && std::strcmp(setting, "0") != 0;
}
