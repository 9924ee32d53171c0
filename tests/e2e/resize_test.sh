#!/bin/sh
# A resize of the terminal redraws the whole screen at the new size: larger, the desktop reaches
# the new right and bottom edges with the status line on the new last row; smaller and back, the
# launcher's frame fills the screen again.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|run-alpha|' 'Beta|run-beta|' > "$zx_cwd/launcher.cfg"

# Polls until the row (1-based) of the screen matches the regular expression.
wait_for_row() {
    zx_tries=0
    until capture_screen | sed -n "$1p" | grep -q -- "$2"; do
        zx_tries=$((zx_tries + 1))
        [ "$zx_tries" -le $((zx_timeout * 10)) ] || fail "row $1 never matched: $2"
        sleep 0.1
    done
}

start_program
wait_for_text '1) Beta'
zx_tmux resize-window -t "$zx_session" -x 100 -y 30
wait_for_row 30 'Alt-X Exit'
wait_for_row 29 '░\{40\}$'
[ "$(capture_screen | wc -l)" -eq 30 ] || fail "the screen does not have 30 rows"
zx_tmux resize-window -t "$zx_session" -x 50 -y 12
wait_for_row 12 'Alt-X Exit'
zx_tmux resize-window -t "$zx_session" -x 80 -y 25
wait_for_row 25 'Alt-X Exit'
wait_for_row 24 '^╚═*╝$'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
