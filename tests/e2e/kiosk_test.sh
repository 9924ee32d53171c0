#!/bin/sh
# One round trip through the POSIX kiosk loop: the launcher starts, a hotkey launches an entry
# whose command writes a marker file in its working directory (a path with blanks and a percent
# sign), the launcher comes back, and Alt-X ends the loop with status 0.
. "$(dirname "$0")/lib.sh"

program_dir="$zx_cwd/my 100% games"
mkdir "$program_dir"
printf '%s\r\n' \
    "Marker|printf '\\033]2;launched\\007'; printf '%s\\n' \"launched 50%\" > marker.txt; pwd >> marker.txt|$program_dir" \
    'Other|touch other.txt|' > "$zx_cwd/launcher.cfg"
# A go.bat left over from an earlier run must not be carried out.
printf '%s\r\n' '@echo off' x x x x x 'touch stale.txt' 'cd %_CD%' > "$zx_cwd/go.bat"
printf 'launched 50%%\n%s\n' "$program_dir" > "$zx_work/expected-marker"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_executable "$(command -v env)" "ZENTRAVOX=$zx_program" sh "$kiosk_script" "$zx_cwd"

wait_for_text '0) Marker'
send_keys 0
wait_until "the entry's command never ran" [ -f "$program_dir/marker.txt" ]
# The command also sets the pane's title, after all that the first launcher wrote: once the title
# shows, the screen is no longer the first launcher's, and the entry shown is a second one's.
wait_for_title launched
wait_for_text '0) Marker'
send_keys M-x
assert_exit_status 0

cmp "$zx_work/expected-marker" "$program_dir/marker.txt" ||
    fail "the command did not run as written in its directory: $(cat "$program_dir/marker.txt")"
[ ! -e "$zx_cwd/stale.txt" ] || fail "an old go.bat was carried out"
[ ! -e "$zx_cwd/go.bat" ] || fail "go.bat is left after the loop"
[ ! -e "$zx_cwd/other.txt" ] && [ ! -e "$program_dir/other.txt" ] || fail "another entry ran"
assert_terminal_restored
printf 'ok\n'
