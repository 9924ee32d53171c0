#ifndef ZENTRAVOX_COMMON_STATUSLINEKEYS_H
#define ZENTRAVOX_COMMON_STATUSLINEKEYS_H

#define Uses_TView
#define Uses_TCommandSet
#include <tvision/tv.h>

#include "common/zentravox.h"

// The status line turns Enter into cmLaunchProgram and Alt-E into cmEditConfig on every screen,
// before any dialog sees the keys. A StatusLineKeys decides, while it lives, who takes the two
// keys, by enabling or disabling the two commands:
// - leftToDialog: a dialog that gives Enter or Alt-E a meaning of its own holds one while it
//   runs; the status line leaves the keys alone (and shows its items as unavailable), and the
//   keys reach the dialog.
// - takenByStatusLine: a box opened inside such a dialog holds one when Enter must not answer
//   it; the status line takes the keys again and turns them into its commands, which a message
//   box ignores. Left to a message box, Enter would press its focused button, since a focused
//   button acts as the default one.
// The previous command set comes back afterwards, so nested scopes restore each other correctly.
class StatusLineKeys {
public:
    enum Owner { leftToDialog, takenByStatusLine };

    explicit StatusLineKeys(Owner owner) noexcept
    {
        TView::getCommands(saved);
        TCommandSet statusLineCommands;
        statusLineCommands += cmLaunchProgram;
        statusLineCommands += cmEditConfig;
        if (owner == takenByStatusLine)
            TView::enableCommands(statusLineCommands);
        else
            TView::disableCommands(statusLineCommands);
    }
    ~StatusLineKeys() { TView::setCommands(saved); }
    StatusLineKeys(const StatusLineKeys&) = delete;
    StatusLineKeys& operator=(const StatusLineKeys&) = delete;

private:
    TCommandSet saved;
};

#endif
