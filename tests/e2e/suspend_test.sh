#!/bin/sh
# Stopped by SIGTSTP from an interactive shell, the launcher gives the terminal back (the normal
# screen, the cursor, no mouse reports, the shell's own modes); "fg" brings it back on the
# alternate screen, redrawn in full, with its keys working: Down and Enter launch the second
# entry. Twice, so that the second stop finds everything as the first did.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|run-alpha|' 'Beta|run-beta|' > "$zx_cwd/launcher.cfg"

start_executable "$(command -v sh)" -i
pane_tty=$(zx_tmux display -p -t "$zx_session" '#{pane_tty}')
pane_tty=${pane_tty#/dev/}

# Runs the command line in the pane's shell and waits for its end: the echo prints the marker
# with its number, which the typed line itself does not show.
marker=0
run_in_shell() {
    marker=$((marker + 1))
    type_text "$1; echo done-\$((0+$marker))"
    send_keys Enter
    wait_for_text "done-$marker"
}

pane_shows() { [ "$(zx_tmux display -p -t "$zx_session" "#{$1}")" = "$2" ]; }
launcher_state_is() { ps -o stat= -p "$launcher" | grep -q "^ *$1"; }

run_in_shell "stty -g > '$zx_work/stty-shell'"
type_text "'$zx_program'"
send_keys Enter
wait_for_text '1) Beta'
launcher=$(pgrep -t "$pane_tty" -xf "$zx_program") || fail "the launcher is not running"

for round in 1 2; do
    kill -TSTP "$launcher"
    wait_until "round $round: the launcher did not stop" launcher_state_is T
    wait_until "round $round: still on the alternate screen" pane_shows alternate_on 0
    wait_until "round $round: the cursor is still hidden" pane_shows cursor_flag 1
    pane_shows mouse_any_flag 0 || fail "round $round: the terminal still reports the mouse"
    run_in_shell "stty -g > '$zx_work/stty-stopped'"
    cmp -s "$zx_work/stty-shell" "$zx_work/stty-stopped" ||
        fail "round $round: the stopped launcher left the modes $(cat "$zx_work/stty-stopped")"
    type_text fg
    send_keys Enter
    wait_until "round $round: not back on the alternate screen" pane_shows alternate_on 1
    wait_for_text 'Zentravox Launcher' '0) Alpha' '1) Beta' 'Alt-X Exit'
done

send_keys Down Enter
launcher_gone() { ! kill -0 "$launcher" 2>/dev/null; }
wait_until "Down and Enter did not end the launcher" launcher_gone
# The status of the last "fg" is the launcher's.
type_text "echo launcher-status-\$?"
send_keys Enter
wait_for_text launcher-status-0
grep -q '^run-beta' "$zx_cwd/go.bat" || fail "Down and Enter did not launch Beta"
run_in_shell "stty -g > '$zx_work/stty-ended'"
cmp -s "$zx_work/stty-shell" "$zx_work/stty-ended" || fail "the launcher left other modes"
printf 'ok\n'
