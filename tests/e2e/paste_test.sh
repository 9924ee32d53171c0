#!/bin/sh
# A paste is text, never keys: tmux pastes in brackets once the program turned bracketed paste
# on, and a pasted "7" in the launcher launches nothing; the 7 typed afterwards launches entry 7.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
start_program
wait_for_text 'j) Program 19'
zx_tmux set-buffer -b zx 7
zx_tmux paste-buffer -p -d -b zx -t "$zx_session"
# Input is taken in order: once Esc has closed the launcher, the paste before it was read.
send_keys Escape
wait_until "Esc did not close the launcher" launcher_closed
[ ! -f "$zx_work/status" ] || fail "the paste ended the program: status $(program_status)"
[ ! -e "$zx_cwd/go.bat" ] || fail "the paste launched: $(cat "$zx_cwd/go.bat")"

send_keys Enter
wait_for_text 'j) Program 19'
send_keys 7
assert_exit_status 0
grep -q '^run-7' "$zx_cwd/go.bat" || fail "go.bat is not the script of entry 7"
printf 'ok\n'
