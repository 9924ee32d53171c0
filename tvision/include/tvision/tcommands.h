#ifndef TVISION_TCOMMANDS_H
#define TVISION_TCOMMANDS_H

#include <tvision/ttypes.h>

// The framework's standard commands.
// clang-format off
const ushort
    cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
    cmNext = 7, cmPrev = 8, cmHelp = 9,
    cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14,
    cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25, cmCascade = 26,
    // Broadcasts.
    cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
    cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
    cmListItemSelected = 56, cmScreenChanged = 57,
    cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
// clang-format on

// Help contexts.
const ushort hcNoContext = 0, hcDragging = 1;

#endif
