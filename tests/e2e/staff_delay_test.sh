#!/bin/sh
# The delay after a wrong staff password outlives the launcher: Alt-X (or the kiosk loop's
# restart) finds the count and the time of the last wrong password in the state file, and the
# next launcher goes on with them; while the delay runs, nothing typed is checked.
. "$(dirname "$0")/lib.sh"

passwd=$(dirname "$zx_program")/zentravox-passwd
[ -x "$passwd" ] || fail "zentravox-passwd is not built beside the launcher: $passwd"
secret='Desk 42'
state_file=$zx_state/zentravox/staff-failures

start_executable "$passwd"
for prompt in 'New staff password:' 'Repeat the new staff password:'; do
    wait_for_text "$prompt"
    type_text "$secret"
    send_keys Enter
done
assert_exit_status 0
printf '%s\r\n' 'Editor|edit.exe|' > "$zx_cwd/launcher.cfg"

# Opens the password dialog in a new launcher and waits until it is drawn to its buttons.
open_password_dialog() {
    start_program
    wait_for_text '0) Editor'
    send_keys M-e
    wait_for_text 'Staff Password' ' Cancel '
}

# Gives a wrong password once the delay (if any) has passed, then ends the launcher with Alt-X.
fail_and_quit() {
    wait_for_text_gone 'Try again in'
    type_text 'nope'
    wait_for_text '****'
    send_keys Enter
    wait_for_text 'Wrong password.'
    send_keys Enter
    wait_for_text '0) Editor'
    send_keys M-x
    wait_exit
    assert_exit_status 0
}

# --- The count is written at once, for the user alone, and read by the next launcher.
open_password_dialog
fail_and_quit
[ -f "$state_file" ] || fail "no state file after a wrong password: $state_file"
[ "$(stat -c %a "$state_file")" = 600 ] || fail "the state file has mode $(stat -c %a "$state_file")"
open_password_dialog
wait_for_text 'The last password was wrong.'
fail_and_quit
open_password_dialog
wait_for_text 'The last 2 passwords were wrong.'
send_keys Escape
wait_for_text_gone 'Staff Password'
send_keys M-x
wait_exit

# --- A delay that runs when the launcher starts holds in it: seven wrong passwords a moment
# ago, as the last launcher left them, leave a minute in which not even the right password is
# checked (a checked one would have cleared the file).
uptime_ms=$(awk '{ printf "%d", $1 * 1000 }' /proc/uptime)
wall_ms=$(($(date +%s) * 1000))
printf 'zentravox-staff-failures-1 7 %s %s %s\r\n' "$(cat /proc/sys/kernel/random/boot_id)" \
    "$uptime_ms" "$wall_ms" > "$state_file"
cp "$state_file" "$zx_work/seven-failures"
open_password_dialog
wait_for_text 'The last 7 passwords were wrong.' 'Try again in'
type_text "$secret"
send_keys Enter
send_keys Escape
wait_for_text_gone 'Staff Password'
wait_for_text '0) Editor'
cmp -s "$state_file" "$zx_work/seven-failures" || fail "a password was checked during the delay"
send_keys M-x
wait_exit
assert_exit_status 0
assert_terminal_restored
