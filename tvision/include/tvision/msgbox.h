#ifndef TVISION_MSGBOX_H
#define TVISION_MSGBOX_H

#include <tvision/trect.h>
#include <tvision/tstringview.h>
#include <tvision/ttypes.h>

// Message box kinds (the title) and buttons.
// clang-format off
const ushort
    mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
    mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton;
// clang-format on

// A 40 x 9 box centred on the desktop, the message as wrapped static text, the buttons side by
// side and centred near the bottom, none of them the default, the first focused. Returns the
// command of the button pressed, or cmCancel. Not noexcept: the box runs a modal loop, and what
// the event source throws there (a test script that ran out) passes through.
ushort messageBox(TStringView msg, ushort aOptions);
ushort messageBox(ushort aOptions, const char* msg, ...);
ushort messageBoxRect(const TRect& r, TStringView msg, ushort aOptions);

#endif
