#ifndef ZENTRAVOX_COMMON_DIALOGKEYS_H
#define ZENTRAVOX_COMMON_DIALOGKEYS_H

#define Uses_TView
#define Uses_TCommandSet
#include <tvision/tv.h>

#include "common/zentravox.h"

// The status line turns Enter into cmLaunchProgram and Alt-E into cmEditConfig on every screen,
// before any dialog sees the keys. A StatusLineKeyScope decides, while it lives, whether the
// status line takes the two keys (the commands enabled) or leaves them to the view in front (the
// commands disabled). The previous command set comes back afterwards, so nested scopes restore
// each other correctly.
class StatusLineKeyScope {
public:
    enum Keys { takenByStatusLine, leftToDialog };

    explicit StatusLineKeyScope(Keys keys) noexcept
    {
        TView::getCommands(saved);
        TCommandSet statusLineCommands;
        statusLineCommands += cmLaunchProgram;
        statusLineCommands += cmEditConfig;
        if (keys == takenByStatusLine)
            TView::enableCommands(statusLineCommands);
        else
            TView::disableCommands(statusLineCommands);
    }
    ~StatusLineKeyScope() { TView::setCommands(saved); }
    StatusLineKeyScope(const StatusLineKeyScope&) = delete;
    StatusLineKeyScope& operator=(const StatusLineKeyScope&) = delete;

private:
    TCommandSet saved;
};

// Dialogs that give Enter and Alt-E a meaning of their own (the entry editor, the configuration
// manager, the About box) hold a DialogKeys while they run: the status line leaves the keys alone
// (and shows the items as unavailable), and the keys reach the dialog.
class DialogKeys : public StatusLineKeyScope {
public:
    DialogKeys() noexcept : StatusLineKeyScope(leftToDialog) {}
};

#endif
