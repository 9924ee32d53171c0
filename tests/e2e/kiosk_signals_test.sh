#!/bin/sh
# The POSIX kiosk loop keeps running whatever the visitor presses while a launched program
# waits for input: Ctrl-Z suspends nothing (also after the program turned suspend on again),
# Ctrl-C and Ctrl-\ end the program and the launcher comes back, and the terminal's own
# suspend key is back once the loop has ended. A launcher killed by an interrupt is started again.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' \
    'Reader|echo reader-ready; cat|' \
    'Suspender|stty susp ^Z; echo suspender-ready; cat|' > "$zx_cwd/launcher.cfg"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
# As from a login shell's profile: a shell with job control runs the loop as its foreground job,
# so that the terminal's Ctrl-Z, Ctrl-C and Ctrl-\ reach the loop and what it started.
start_executable "$(command -v sh)" -c 'set -m; ZENTRAVOX=$1 sh "$2" "$3"' sh "$zx_program" "$kiosk_script" "$zx_cwd"

# Waits until the launched cat has copied the line back: typed once, echoed by the terminal and
# written again by cat, the line shows twice.
shown_twice() { [ "$(capture_screen | grep -c -- "$1")" -ge 2 ]; }
assert_program_answers() {
    send_keys "$1" Enter
    wait_until "the launched program stopped answering ($1)" shown_twice "$1"
}

# The loop's shell itself is never stopped.
assert_loop_running() {
    for zx_pid in $(pgrep -t "$pane_tty" -f "$kiosk_script"); do
        case $(ps -o stat= -p "$zx_pid") in
            T*) fail "the kiosk loop is stopped" ;;
        esac
    done
}

wait_for_text '0) Reader'
# The processes of this test are those on the pane's terminal.
pane_tty=$(zx_tmux display -p -t "$zx_session" '#{pane_tty}')
pane_tty=${pane_tty#/dev/}
send_keys 0
wait_for_text reader-ready
assert_program_answers before
send_keys C-z
assert_program_answers after-suspend
assert_loop_running
send_keys C-c
wait_for_text '0) Reader'

send_keys 0
wait_for_text reader-ready
assert_program_answers again
send_keys 'C-\'
wait_for_text '0) Reader'

send_keys 1
wait_for_text suspender-ready
assert_program_answers suspend-on
send_keys C-z
assert_program_answers after-suspend-on
assert_loop_running
send_keys C-c
wait_for_text '1) Suspender'

# A launcher ended by an interrupt (a Ctrl-C that came before it took the terminal) is started
# again.
first_launcher=$(pgrep -t "$pane_tty" -xf "$zx_program") || fail "no launcher is running"
kill -INT "$first_launcher"
another_launcher_runs() {
    zx_launcher=$(pgrep -t "$pane_tty" -xf "$zx_program") && [ "$zx_launcher" != "$first_launcher" ]
}
wait_until "the launcher did not come back after SIGINT" another_launcher_runs
wait_for_text '1) Suspender'

send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
