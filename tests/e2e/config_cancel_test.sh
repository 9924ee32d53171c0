#!/bin/sh
# "Cancel" in the configuration manager closes it at once, without a question and without
# writing; the change stays in memory: the manager opened again from the desktop shows it, and
# only a new launcher, which reads launcher.cfg, brings the file's entries back.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|alpha.exe|' 'Beta|beta.exe|' > "$zx_cwd/launcher.cfg"
cp "$zx_cwd/launcher.cfg" "$zx_work/before.cfg"

start_program
wait_for_text "0) Alpha" "1) Beta"
send_keys Escape
wait_until "Esc did not close the launcher" launcher_closed
send_keys M-e
wait_for_text "Configuration Manager" "0) Alpha"
send_keys DC
wait_for_text "Delete program 'Alpha'?"
type_text y
wait_for_text "0) Beta"
wait_for_text_gone "1) Beta"

send_keys Escape
wait_for_text_gone "Configuration Manager"
screen_lacks "Discard" || fail "closing the manager asked a question"

send_keys M-e
wait_for_text "Configuration Manager" "0) Beta"
screen_lacks "Alpha" || fail "the reopened manager lost the deletion"
send_keys Escape
wait_for_text_gone "Configuration Manager"

send_keys Enter
wait_for_text "Zentravox Launcher" "0) Alpha" "1) Beta"
send_keys M-x
assert_exit_status 0
cmp -s "$zx_cwd/launcher.cfg" "$zx_work/before.cfg" ||
    fail "a cancel changed launcher.cfg: $(od -c "$zx_cwd/launcher.cfg" | head -5)"
printf 'ok\n'
