#ifndef ZENTRAVOX_COMMON_ZENTRAVOX_H
#define ZENTRAVOX_COMMON_ZENTRAVOX_H

// The numbers every part of the launcher shares: its commands, its limits and the key codes it
// relies on.

#define Uses_TKeys
// The framework declares its commands (cmQuit, cmOK, ...) with its view classes.
#define Uses_TView
#include <tvision/tv.h>

// The limits: INITIAL_CAPACITY, MAX_NAME_LENGTH, MAX_COMMAND_LENGTH (and the catalogue's own
// maxProgramCapacity).
#include "catalogue/cataloguelimits.h"

// Commands of the launcher (evCommand events).
const ushort cmLaunchProgram = 100;
const ushort cmEditConfig = 101;
const ushort cmRefreshList = 102;
const ushort cmAddEntry = 103;
const ushort cmEditEntry = 104;
const ushort cmDeleteEntry = 105;
const ushort cmSaveConfig = 106;
const ushort cmAbout = 107;
const ushort cmChangelog = 108;

// The framework's key codes the launcher relies on; a character code is the low byte.
static_assert(kbEnter == 0x1C0D && kbAltE == 0x1200 && kbAltX == 0x2D00 && kbF10 == 0x4400,
              "key codes of the status line");
static_assert(kbAltS == 0x1F00 && kbAltL == 0x2600 && kbAltH == 0x2300, "key codes of the menu");
static_assert(kbIns == 0x5200 && kbDel == 0x5300, "key codes of the configuration manager");
static_assert(cmQuit == 1 && cmMenu == 3 && cmClose == 4 && cmOK == 10 && cmCancel == 11 &&
                  cmYes == 12 && cmNo == 13,
              "the framework's commands");

#endif
