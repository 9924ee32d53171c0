#!/bin/sh
# The configuration manager in a real terminal: from the launcher Alt-E opens it, an entry is
# added and saved, a fresh launcher shows the entry, launcher.cfg holds exactly the saved
# catalogue, and the next start of the program shows the entry too.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|alpha.exe|C:\GAMES\ALPHA' 'Beta|beta.exe|' > "$zx_cwd/launcher.cfg"
printf '%s\r\n' '# Zentravox Launcher Configuration' \
    '# Format: Program Name|Command|Working Directory Path' '' \
    'Alpha|alpha.exe|C:\GAMES\ALPHA' 'Beta|beta.exe|' 'Doom|doom.exe -nosound|C:\GAMES\DOOM' \
    > "$zx_work/expected.cfg"

start_program
wait_for_text "0) Alpha"
send_keys M-e
wait_for_text "Configuration Manager"
send_keys IC
wait_for_text "Add New Program"
send_keys Tab
type_text 'Doom'
send_keys Tab
type_text 'doom.exe -nosound'
send_keys Tab
type_text 'C:\GAMES\DOOM'
send_keys Enter
wait_for_text_gone "Add New Program"
wait_for_text "2) Doom"
send_keys s

# A new launcher replaces the manager, read from the file just written.
wait_for_text_gone "Configuration Manager"
wait_for_text "2) Doom" "0) Alpha"
cmp -s "$zx_cwd/launcher.cfg" "$zx_work/expected.cfg" ||
    fail "launcher.cfg is not the saved catalogue: $(od -c "$zx_cwd/launcher.cfg" | head -20)"
send_keys M-x
assert_exit_status 0

start_program
wait_for_text "2) Doom"
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
