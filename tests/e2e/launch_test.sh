#!/bin/sh
# A launch in a real terminal: the launcher starts on a catalogue, a hotkey chooses an entry, and
# the program ends with status 0, leaving go.bat with exactly the entry's script (a path with
# blanks and percent signs, copied unchanged) and the terminal as it was before the start.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|alpha.exe|C:\GAMES\ALPHA' 'Beta|beta -x 100%|' \
    'Gamma|gamma %1 "two  blanks"|D:\My Games\50% off' > "$zx_cwd/launcher.cfg"
printf '%s\r\n' '@echo off' '>temp1.bat echo @PROMPT SET _CD=$P' '>temp2.bat command /c temp1.bat' \
    'call temp2.bat' 'del temp1.bat' 'del temp2.bat' 'cd D:\My Games\50% off' \
    'gamma %1 "two  blanks"' 'cd %_CD%' > "$zx_work/expected.bat"

start_program
wait_for_text '2) Gamma' 'Zentravox Launcher'
# Another entry is highlighted when the hotkey is pressed.
send_keys Down 2
assert_exit_status 0
cmp "$zx_work/expected.bat" "$zx_cwd/go.bat" || {
    od -c "$zx_cwd/go.bat" >&2
    fail "go.bat is not the script of the entry"
}
[ "$(ls -A "$zx_cwd")" = "$(printf 'go.bat\nlauncher.cfg')" ] ||
    fail "files other than go.bat were left: $(ls -A "$zx_cwd")"
assert_terminal_restored
if capture_screen | grep -qF 'Zentravox Launcher'; then
    fail "the launcher is still on the screen"
fi
printf 'ok\n'
