#!/bin/sh
# The application shell in a real terminal: it starts with its menu bar and status line, Alt-X
# ends it with status 0, and the terminal is as it was before, also after SIGTERM. Without a
# terminal to drive, it stops at once with a message and a non-zero status.
. "$(dirname "$0")/lib.sh"

check_menu_bar_and_status_line() {
    wait_for_text "Alt-X Exit"
    for text in "Zentravox Launcher" "Help" "Enter Launch" "0-9,a-z Hotkeys" "Alt-X Exit"; do
        assert_screen_shows "$text"
    done
    # The menu bar on the top row, the status line on the bottom one.
    capture_screen | sed -n 1p | grep -q "Zentravox Launcher *Help" ||
        fail "the menu bar is not on the top row"
    capture_screen | sed -n 25p | grep -q "Enter Launch *0-9,a-z Hotkeys *Alt-X Exit" ||
        fail "the status line is not on the bottom row"
}

# Alt-X, whether the launcher or the bare desktop is in front.
start_program
check_menu_bar_and_status_line
send_keys M-x
assert_exit_status 0
assert_terminal_restored
zx_tmux kill-session -t "$zx_session"
rm -f "$zx_work/status" "$zx_work/pid"

# SIGTERM: the terminal is given back and the status is the signal's.
start_program
check_menu_bar_and_status_line
signal_program TERM
assert_exit_status 143
assert_terminal_restored
zx_tmux kill-session -t "$zx_session"
rm -f "$zx_work/status" "$zx_work/pid"

# Standard output not a terminal, in a terminal: a message, a non-zero status, the terminal
# untouched.
ZX_REDIRECT='>/dev/null' start_program
status=$(wait_exit)
[ "$status" != 0 ] || fail "started with standard output redirected, the status was 0"
[ -s "$zx_work/stderr" ] || fail "started with standard output redirected, no message"
assert_terminal_restored

# No terminal at all.
cd "$zx_cwd"
set +e
timeout 10 "$zx_program" > /dev/null < /dev/null 2> "$zx_work/no-terminal.err"
status=$?
set -e
[ "$status" != 0 ] || fail "without a terminal the status was 0"
[ "$status" != 124 ] || fail "without a terminal the program did not end"
[ -s "$zx_work/no-terminal.err" ] || fail "without a terminal there was no message"
printf 'ok\n'
