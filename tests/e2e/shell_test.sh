#!/bin/sh
# The application shell in a real terminal: it starts with its menu bar and status line, Alt-X
# ends it with status 0, and the terminal is as it was before, also after SIGTERM, SIGINT and
# SIGHUP. Without a terminal it can drive, it stops at once with a message and a non-zero
# status, leaving the terminal alone.
. "$(dirname "$0")/lib.sh"

# The texts stand whether the launcher or the bare desktop is in front.
row_shows() { capture_screen | sed -n "$1p" | grep -q -- "$2"; }
check_menu_bar_and_status_line() {
    wait_until "the menu bar is not on the top row" row_shows 1 "Zentravox Launcher *Help"
    wait_until "the status line is not on the bottom row" \
        row_shows 25 "Enter Launch *0-9,a-z Hotkeys *Alt-X Exit"
}

# Stops at once with a message and a non-zero status, the terminal as it was.
check_refused_start() {
    wait_exit
    [ "$(program_status)" != 0 ] || fail "$1: the status was 0"
    [ -s "$zx_work/stderr" ] || fail "$1: no message on the error output"
    assert_terminal_restored
}

start_program
check_menu_bar_and_status_line
send_keys M-x
assert_exit_status 0
assert_terminal_restored

for signal_and_status in TERM:143 INT:130 HUP:129; do
    start_program
    check_menu_bar_and_status_line
    signal_program "${signal_and_status%:*}"
    assert_exit_status "${signal_and_status#*:}"
    assert_terminal_restored
done

ZX_REDIRECT='>/dev/null' start_program
check_refused_start "standard output redirected"

ZX_TERM=dumb start_program
check_refused_start "a terminal that cannot address the screen"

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
