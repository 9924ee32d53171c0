#ifndef ZENTRAVOX_CONFIG_STATUSLINEKEYS_H
#define ZENTRAVOX_CONFIG_STATUSLINEKEYS_H

#define Uses_TView
#define Uses_TCommandSet
#include <tvision/tv.h>

#include "common/zentravox.h"

// The opposite of DialogKeys, for a box opened inside a dialog that holds one: while it lives,
// the status line takes Enter and Alt-E again and turns them into cmLaunchProgram and
// cmEditConfig, which a message box ignores. Left to a message box, Enter would press its
// focused button, since a focused button acts as the default one. The previous command set
// comes back afterwards.
class StatusLineKeys {
public:
    StatusLineKeys() noexcept
    {
        TView::getCommands(saved);
        TCommandSet statusLineCommands;
        statusLineCommands += cmLaunchProgram;
        statusLineCommands += cmEditConfig;
        TView::enableCommands(statusLineCommands);
    }
    ~StatusLineKeys() { TView::setCommands(saved); }
    StatusLineKeys(const StatusLineKeys&) = delete;
    StatusLineKeys& operator=(const StatusLineKeys&) = delete;

private:
    TCommandSet saved;
};

#endif
