#ifndef ZENTRAVOX_CONFIG_STATUSLINEKEYS_H
#define ZENTRAVOX_CONFIG_STATUSLINEKEYS_H

#include "common/dialogkeys.h"

// The opposite of DialogKeys, for a box opened inside a dialog that holds one: while it lives,
// the status line takes Enter and Alt-E again and turns them into cmLaunchProgram and
// cmEditConfig, which a message box ignores. Left to a message box, Enter would press its
// focused button, since a focused button acts as the default one.
class StatusLineKeys : public StatusLineKeyScope {
public:
    StatusLineKeys() noexcept : StatusLineKeyScope(takenByStatusLine) {}
};

#endif
