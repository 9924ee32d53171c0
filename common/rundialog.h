#ifndef ZENTRAVOX_COMMON_RUNDIALOG_H
#define ZENTRAVOX_COMMON_RUNDIALOG_H

#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TGroup
#define Uses_TObject
#define Uses_TProgram
#include <tvision/tv.h>

#include <functional>

// Runs dialog modally in owner (the desktop unless said), hands the command that ended it to
// afterwards, which may still read the dialog, destroys the dialog and returns the command.
// Header-only, as the code that includes it links the framework and the common library does not.
inline ushort execAndDestroy(TDialog* dialog, const std::function<void(ushort)>& afterwards = {},
                             TGroup* owner = TProgram::deskTop)
{
    ushort result = owner->execView(dialog);
    if (afterwards)
        afterwards(result);
    TObject::destroy(dialog);
    return result;
}

#endif
