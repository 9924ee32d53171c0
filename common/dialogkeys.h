#ifndef ZENTRAVOX_COMMON_DIALOGKEYS_H
#define ZENTRAVOX_COMMON_DIALOGKEYS_H

#define Uses_TView
#define Uses_TCommandSet
#include <tvision/tv.h>

#include "common/zentravox.h"

// The status line turns Enter into cmLaunchProgram and Alt-E into cmEditConfig on every screen,
// before any dialog sees the keys. Dialogs that give Enter and Alt-E a meaning of their own (the
// entry editor, the configuration manager, the About box) hold a DialogKeys while they run: the
// two commands are disabled, so the status line leaves the keys alone (and shows the items as
// unavailable), and the keys reach the dialog. The previous command set comes back afterwards, so
// nested dialogs restore each other correctly.
class DialogKeys {
public:
    DialogKeys() noexcept
    {
        TView::getCommands(saved);
        TCommandSet released;
        released += cmLaunchProgram;
        released += cmEditConfig;
        TView::disableCommands(released);
    }
    ~DialogKeys() { TView::setCommands(saved); }
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

private:
    TCommandSet saved;
};

#endif
