#include "tvision_platform/terminaltype.h"

#include <fcntl.h>
#include <unistd.h>

#include <term.h>

TerminalTypeScope::TerminalTypeScope(const char* term) : previous(cur_term)
{
    int null = ::open("/dev/null", O_WRONLY);
    int status = 0;
    // A fresh description must not replace the one set up before: setupterm keeps it otherwise.
    set_curterm(nullptr);
    ok = setupterm(const_cast<char*>(term), null, &status) == 0;
    ::close(null);
}

TerminalTypeScope::~TerminalTypeScope()
{
    if (ok)
        del_curterm(cur_term);
    set_curterm(static_cast<TERMINAL*>(previous));
}
