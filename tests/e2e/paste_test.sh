#!/bin/sh
# A paste is text, never keys: tmux pastes in brackets once the program turned bracketed paste
# on, and a pasted "7" in the launcher launches nothing; the 7 typed afterwards launches entry 7.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
start_program
wait_for_text 'j) Program 19'
zx_tmux set-buffer -b zx 7
zx_tmux paste-buffer -p -d -b zx -t "$zx_session"
assert_nothing_launched "the pasted 7"
assert_hotkey_launches 7
printf 'ok\n'
