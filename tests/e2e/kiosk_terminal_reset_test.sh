#!/bin/sh
# A launched program that leaves the terminal in a bad state (its settings changed with stty, a
# scroll region, origin and insert mode, autowrap off, the line drawing set in G0 and shifted
# out, colours) is followed by a launcher drawn exactly as the first one, and the next program
# gets the terminal settings the first one had.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' \
    'Reporter|stty -g >> modes.txt|' \
    "Breaker|stty -echo -icanon -icrnl intr ^A; printf '\\033[5;10r\\033[?6h\\033[4h\\033[?7l\\033(0\\016\\033[31;44m\\033[?1l\\033='|" \
    > "$zx_cwd/launcher.cfg"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_executable "$(command -v env)" "ZENTRAVOX=$zx_program" sh "$kiosk_script" "$zx_cwd"

# The whole screen with its colours and attributes.
capture_cells() { zx_tmux capture-pane -e -p -t "$zx_session"; }
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
first=$(capture_cells)

send_keys 0
reports() { [ -f "$zx_cwd/modes.txt" ] && [ "$(wc -l < "$zx_cwd/modes.txt")" -eq "$1" ]; }
wait_until "the first report was never written" reports 1
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
send_keys 1
# The launcher after the breaker: its screen is settled when it equals the first one; it must
# within the wait.
same_as_first() { [ "$(capture_cells)" = "$first" ]; }
wait_until "the launcher after the program is drawn wrong" same_as_first

send_keys 0
wait_until "the second report was never written" reports 2
[ "$(sed -n 1p "$zx_cwd/modes.txt")" = "$(sed -n 2p "$zx_cwd/modes.txt")" ] ||
    fail "the next program got other terminal settings: $(cat "$zx_cwd/modes.txt")"
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
