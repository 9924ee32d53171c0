#ifndef TVISION_TKEYS_H
#define TVISION_TKEYS_H

#include <tvision/ttypes.h>

// Key codes: the scan code in the high byte, the character code in the low byte.
// clang-format off
const ushort
    kbNoKey = 0x0000,

    kbCtrlA = 0x1E01, kbCtrlB = 0x3002, kbCtrlC = 0x2E03, kbCtrlD = 0x2004, kbCtrlE = 0x1205,
    kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlI = 0x1709, kbCtrlJ = 0x240A,
    kbCtrlK = 0x250B, kbCtrlL = 0x260C, kbCtrlM = 0x320D, kbCtrlN = 0x310E, kbCtrlO = 0x180F,
    kbCtrlP = 0x1910, kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlT = 0x1414,
    kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18, kbCtrlY = 0x1519,
    kbCtrlZ = 0x2C1A,

    kbEsc = 0x011B, kbAltSpace = 0x0200, kbCtrlIns = 0x0400, kbShiftIns = 0x0500,
    kbCtrlDel = 0x0600, kbShiftDel = 0x0700, kbBack = 0x0E08, kbCtrlBack = 0x0E7F,
    kbShiftTab = 0x0F00, kbTab = 0x0F09, kbCtrlTab = 0x9400, kbAltTab = 0xA500,
    kbEnter = 0x1C0D, kbCtrlEnter = 0x1C0A,

    kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300, kbAltT = 0x1400,
    kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700, kbAltO = 0x1800, kbAltP = 0x1900,
    kbAltA = 0x1E00, kbAltS = 0x1F00, kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200,
    kbAltH = 0x2300, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
    kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000, kbAltN = 0x3100,
    kbAltM = 0x3200,

    kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
    kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
    kbF11 = 0x8500, kbF12 = 0x8600,
    kbShiftF1 = 0x5400, kbShiftF10 = 0x5D00, kbCtrlF1 = 0x5E00, kbCtrlF10 = 0x6700,
    kbAltF1 = 0x6800, kbAltF10 = 0x7100,

    kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbGrayMinus = 0x4A2D, kbLeft = 0x4B00,
    kbRight = 0x4D00, kbGrayPlus = 0x4E2B, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
    kbIns = 0x5200, kbDel = 0x5300,
    kbCtrlPrtSc = 0x7200, kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400,
    kbCtrlUp = 0x8D00, kbCtrlDown = 0x9100,

    kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
    kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
    kbAltMinus = 0x8200, kbAltEqual = 0x8300;
// clang-format on

// Shift states (controlKeyState).
// clang-format off
const ushort
    kbRightShift = 0x0001, kbLeftShift = 0x0002, kbShift = kbLeftShift | kbRightShift,
    kbLeftCtrl = 0x0004, kbRightCtrl = 0x0008, kbCtrlShift = kbLeftCtrl | kbRightCtrl,
    kbLeftAlt = 0x0010, kbRightAlt = 0x0020, kbAltShift = kbLeftAlt | kbRightAlt,
    kbScrollState = 0x0040, kbNumState = 0x0080, kbCapsState = 0x0100, kbInsState = 0x0200,
    kbPaste = 0x0800;
// clang-format on

#endif
