#!/bin/sh
# A terminal left non-blocking (O_NONBLOCK is shared by every process on the same open terminal,
# and a launched program may leave it so) loses none of the screen: a full redraw at 300 x 100,
# far more than the terminal takes at once, arrives whole, down to the status line on the last
# row, and keys still work.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
nonblocking='use Fcntl; fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die; exec @ARGV'
start_executable perl -e "$nonblocking" "$zx_program"
wait_for_text 'j) Program 19'

last_row_shows() { capture_screen | sed -n "$1p" | grep -qF -- "$2"; }
zx_tmux resize-window -t "$zx_session" -x 300 -y 100
wait_until "the status line never reached row 100" last_row_shows 100 'Alt-X Exit'
wait_for_text 'j) Program 19'
send_keys 3
assert_exit_status 0
grep -q '^run-3' "$zx_cwd/go.bat" || fail "hotkey 3 did not launch entry 3"
printf 'ok\n'
