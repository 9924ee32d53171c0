#!/bin/sh
# FIFOs in place of launcher.cfg, launcher.pwd and CHANGE.log: opening one for reading would wait
# for a writer that never comes. The program draws at once with an empty catalogue, the staff
# gate says it cannot read launcher.pwd, the changelog says it could not open CHANGE.log, and
# Alt-X ends the program with status 0.
. "$(dirname "$0")/lib.sh"

for name in launcher.cfg launcher.pwd CHANGE.log; do
    mkfifo "$zx_cwd/$name"
done

start_program
wait_for_text '<empty>'
send_keys M-e
wait_for_text 'Cannot read launcher.pwd'
send_keys Escape
wait_for_text '<empty>'
send_keys Escape M-h c
wait_for_text 'Could not open CHANGE.log file'
send_keys Escape

send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
