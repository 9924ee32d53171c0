#!/bin/sh
# Drives one build of the launcher in tmux (80 x 25, the terminal type and locale of the
# end-to-end tests) to seven screens and saves each as tmux shows it, with its attributes:
#   sh capture_screens.sh <zentravox> <source-dir> <output-dir>
# The screens, of the demo catalogue and its CHANGE.log: the launcher, the staff password dialog
# (Alt-E with a launcher.pwd), the configuration manager, the entry editor as it opens and with
# the focus moved out of its command field and back, the changelog and the About box.
# <output-dir>/<screen>.ansi is `capture-pane -e`'s output, <screen>.cursor the cursor's column,
# row and visibility. The terminal type is tmux's own, which has no back-colour erase: on one that
# has it (xterm-256color) a program may blank the end of a row with an erase, and tmux's capture
# leaves out the cells an erase coloured, so the capture would not be what the pane shows.
. "$(dirname "$0")/../e2e/lib.sh"

out=$3
passwd=$(dirname "$zx_program")/zentravox-passwd
[ -x "$passwd" ] || fail "zentravox-passwd is not built beside the launcher: $passwd"
mkdir -p "$out"
cp "$zx_source/demo/launcher.cfg" "$zx_source/demo/CHANGE.log" "$zx_cwd/"

# The staff password, set as staff set it.
start_executable "$passwd"
for prompt in 'New staff password:' 'Repeat the new staff password:'; do
    wait_for_text "$prompt"
    type_text 'Desk 42'
    send_keys Enter
done
assert_exit_status 0
zx_tmux kill-session -t "$zx_session"

capture_cells() { zx_tmux capture-pane -e -p -N -t "$zx_session"; }
capture_cursor() { zx_tmux display -p -t "$zx_session" '#{cursor_x} #{cursor_y} #{cursor_flag}'; }
cursor_is() { [ "$(capture_cursor)" = "$1" ]; }
cursor_is_not() { ! cursor_is "$1"; }

# True once two captures in a row (cells and cursor) are the same: a frame that reaches the
# terminal in pieces is not taken half drawn.
screen_settled() {
    { capture_cells; capture_cursor; } > "$zx_work/now"
    if [ -f "$zx_work/before" ] && cmp -s "$zx_work/now" "$zx_work/before"; then
        return 0
    fi
    mv "$zx_work/now" "$zx_work/before"
    return 1
}

# Waits for the texts, then for the screen to settle, and saves it as <name>.
save_screen() {
    name=$1
    shift
    wait_for_text "$@"
    rm -f "$zx_work/before"
    wait_until "the $name screen never settled" screen_settled
    capture_cells > "$out/$name.ansi"
    capture_cursor > "$out/$name.cursor"
}

start_program
save_screen launcher '0) Date and Time' 'Alt-X Exit'
send_keys M-e
save_screen password 'Staff Password'
type_text 'Desk 42'
wait_for_text '*******'
send_keys Enter
save_screen manager 'Configuration Manager' 'Date and Time'
send_keys Enter
save_screen editor 'Edit Program' 'Date and Time'
# The command field shown from its start, left for the path field and entered again with
# Shift-Tab: the cursor leaves the path field (row 13) when the focus has moved.
send_keys Tab Tab Home Tab
wait_until "the path field never took the focus" cursor_is '13 13 1'
send_keys BTab
wait_until "Shift-Tab never moved the focus" cursor_is_not '13 13 1'
save_screen refocused 'Edit Program' "date; printf"
send_keys Escape
wait_for_text_gone 'Edit Program'
send_keys Escape
wait_for_text_gone 'Configuration Manager'
wait_for_text '0) Date and Time'
send_keys Escape
wait_for_text_gone '0) Date and Time'
send_keys M-h c
save_screen changelog 'Change Log' 'Version 1.3'
send_keys Escape
wait_for_text_gone 'Version 1.3'
send_keys M-h a
save_screen about 'Version 0.0.1'
send_keys Enter
wait_for_text_gone 'Version 0.0.1'
send_keys M-x
assert_exit_status 0
printf 'ok\n'
