#ifndef ZENTRAVOX_LAUNCHER_HOTKEYS_H
#define ZENTRAVOX_LAUNCHER_HOTKEYS_H

#include "catalogue/hotkeyrules.h"

// The entry whose hotkey is key, or -1 when key is no hotkey or names no existing entry.
short findProgramByHotkey(char key);

#endif
