#ifndef ZENTRAVOX_LAUNCHER_HOTKEYS_H
#define ZENTRAVOX_LAUNCHER_HOTKEYS_H

// The hotkeys of the catalogue: entries 0 to 9 answer to the digits, entries 10 to 35 to the
// letters a to z (either case); later entries have none.

const short HOTKEY_COUNT = 36;

// The entry whose hotkey is key, or -1 when key is no hotkey or names no existing entry.
short findProgramByHotkey(char key);

// Writes the hotkey of item into label ("0".."9", "a".."z", or "" from item 36 on); label must
// hold at least 2 bytes.
void hotkeyLabel(short item, char* label);

#endif
