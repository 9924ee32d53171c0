#ifndef ZENTRAVOX_CATALOGUE_HOTKEYRULES_H
#define ZENTRAVOX_CATALOGUE_HOTKEYRULES_H

// The hotkeys of the catalogue: entries 0 to 9 answer to the digits, entries 10 to 35 to the
// letters a to z (either case); later entries have none. Nothing here reads the catalogue, so
// that a check of launcher.cfg can apply the rules without loading it.

const short hotkeyCount = 36;

// The entry a character stands for, whatever the catalogue holds: 0 to 35, or -1 when key is no
// hotkey.
short hotkeyIndex(char key);

// Writes the hotkey of item into label ("0".."9", "a".."z", or "" from item 36 on); label must
// hold at least 2 bytes.
void hotkeyLabel(short item, char* label);

#endif
