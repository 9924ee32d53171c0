#!/bin/sh
# Started on a terminal smaller than 80 x 25, the launcher and the configuration manager fit it
# with their whole frame on the screen; resized larger, the manager keeps its frame on it too,
# and at 80 x 25 it stands where it was made.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20

# Polls until the row (1-based) of the screen matches the regular expression.
wait_for_row() {
    wait_until "row $1 never matched: $2" row_matches "$1" "$2"
}
row_matches() { capture_screen | sed -n "$1p" | grep -q -- "$2"; }
# A frame's top and bottom lines, $1 cells wide, from the first column.
frame_top() { printf '^╔.*╗$'; }
frame_bottom() { printf '^╚═\{%s\}╝$' $(($1 - 2)); }

# The launcher starts once the pane has its small size.
start_executable "$(command -v sh)" -c \
    'until [ -e "$1" ]; do sleep 0.1; done; exec "$2"' sh "$zx_work/small" "$zx_program"
zx_tmux resize-window -t "$zx_session" -x 40 -y 12
wait_until "the pane did not become 40 x 12" [ "$(zx_tmux display -p -t "$zx_session" '#{pane_width}x#{pane_height}')" = 40x12 ]
: > "$zx_work/small"

wait_for_text '0) Program 0'
wait_for_row 2 "$(frame_top)"
wait_for_row 11 "$(frame_bottom 40)"
wait_for_row 6 '^║  2) Program 2 .*║$'

send_keys M-e
wait_for_text 'Configuration Manager'
wait_for_row 2 "$(frame_top)"
wait_for_row 11 "$(frame_bottom 40)"

# 60 x 20: the manager (70 x 18) is as wide as the screen and stands at its left edge.
zx_tmux resize-window -t "$zx_session" -x 60 -y 20
wait_for_row 2 "$(frame_top)"
wait_for_row 19 "$(frame_bottom 60)"
wait_for_row 10 '║$'

# 80 x 25: where it was made, five columns in and two rows down.
zx_tmux resize-window -t "$zx_session" -x 80 -y 25
wait_for_row 4 '^░\{5\}╔.*╗░\{5\}$'
wait_for_row 21 "^░\{5\}╚═\{68\}╝"

send_keys Escape
wait_for_text '0) Program 0'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
