#ifndef TVISION_TVIEWFLAGS_H
#define TVISION_TVIEWFLAGS_H

#include <tvision/ttypes.h>

// View state masks.
// clang-format off
const ushort
    sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
    sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
    sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;
// clang-format on

// View option masks.
// clang-format off
const ushort
    ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
    ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
    ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400;
// clang-format on

// View grow mode masks.
// clang-format off
const uchar
    gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
    gfGrowAll = 0x0F, gfGrowRel = 0x10, gfFixed = 0x20;
// clang-format on

// View drag mode masks.
// clang-format off
const uchar
    dmDragMove = 0x01, dmDragGrow = 0x02,
    dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;
// clang-format on

// Events that go to the view under the mouse, and those that go to the focused view.
const ushort positionalEvents = 0x002F; // evMouse
const ushort focusedEvents = 0x0110;    // evKeyboard | evCommand

// The widest line a view can draw.
const int maxViewWidth = 1024;

// Scroll bar parts and options.
// clang-format off
const ushort
    sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3,
    sbUpArrow = 4, sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
// clang-format on
const ushort sbHorizontal = 0x000, sbVertical = 0x001, sbHandleKeyboard = 0x002;

// Window flags, numbers and palettes.
const uchar wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08;
const short wnNoNumber = 0;
const short wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2;

// Button flags.
const uchar bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
            bfGrabFocus = 0x08;

// Application palettes.
const int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

#endif
