#!/bin/sh
# The numeric keypad launches once the program turned the terminal's keypad transmit mode on, in
# which tmux (like xterm) sends the keypad's keys as SS3 sequences: KP1 launches entry 1, and
# KPEnter the highlighted entry, whether or not the terminal description names the keypad's keys.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20

keypad_on() { [ "$(zx_tmux display -p -t "$zx_session" '#{keypad_flag}' 2>/dev/null)" = 1 ]; }

start_on_keypad() {
    rm -f "$zx_cwd/go.bat"
    ZX_TERM=$1 start_program
    wait_for_text 'j) Program 19'
    wait_until "$1: the program never turned keypad transmit mode on" keypad_on
}

for term in "$zx_term" xterm-256color; do
    start_on_keypad "$term"
    send_keys KP1
    assert_exit_status 0
    grep -q '^run-1' "$zx_cwd/go.bat" || fail "$term: KP1 did not launch entry 1"

    start_on_keypad "$term"
    send_keys Down Down KPEnter
    assert_exit_status 0
    grep -q '^run-2' "$zx_cwd/go.bat" || fail "$term: KPEnter did not launch the highlighted entry"
done
printf 'ok\n'
