#!/bin/sh
# A mouse press on the list whose release never comes (a report lost on the way, or typed by a
# visitor) does not swallow the keyboard: the next key ends the mouse tracking, as a release
# would, and then acts as itself, so hotkey 3 launches entry 3. In the SGR and the X10 encoding.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
esc=$(printf '\033')

for press in "$esc[<0;10;5M" "$esc[M +&"; do
    rm -f "$zx_cwd/go.bat"
    start_program
    wait_for_text 'j) Program 19'
    type_text "$press"
    send_keys 3
    assert_exit_status 0
    grep -q '^run-3' "$zx_cwd/go.bat" || fail "hotkey 3 after a press did not launch entry 3"
done
printf 'ok\n'
