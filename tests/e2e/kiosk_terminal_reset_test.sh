#!/bin/sh
# A launched program that leaves the terminal in a bad state (its settings changed with stty, a
# scroll region, origin and insert mode, autowrap off, the line drawing set in G0 and shifted
# out, colours) is followed by a launcher drawn exactly as the first one, and the next program
# gets the terminal settings the first one had.
. "$(dirname "$0")/lib.sh"

# Each program, once it has done its part, waits for the test to let it end: a launcher that
# comes back throws away what was typed before its first frame, so the next key must wait for
# that frame, and the old launcher's screen, left on show a moment longer by a busy machine, must
# not be taken for the new one.
wait_for_go_on='while [ ! -e go-on ]; do sleep 0.1; done; rm go-on'
printf '%s\r\n' \
    "Reporter|stty -g >> modes.txt; $wait_for_go_on|" \
    "Breaker|stty -echo -icanon -icrnl intr ^A; printf '\\033[5;10r\\033[?6h\\033[4h\\033[?7l\\033(0\\016\\033[31;44m\\033[?1l\\033='; : > broke; $wait_for_go_on|" \
    > "$zx_cwd/launcher.cfg"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_executable "$(command -v env)" "ZENTRAVOX=$zx_program" sh "$kiosk_script" "$zx_cwd"

# The whole screen with its colours and attributes.
capture_cells() { zx_tmux capture-pane -e -p -t "$zx_session"; }
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
first=$(capture_cells)

# launch KEY WHAT CHECK...: the program of the hotkey, once CHECK holds and the launcher's screen
# is gone, is let go on.
launch() {
    zx_hotkey=$1 zx_ran=$2
    shift 2
    send_keys "$zx_hotkey"
    wait_until "$zx_ran" "$@"
    wait_for_text_gone 'Alt-X'
    : > "$zx_cwd/go-on"
}
reports() { [ -f "$zx_cwd/modes.txt" ] && [ "$(wc -l < "$zx_cwd/modes.txt")" -eq "$1" ]; }
launch 0 "the first report was never written" reports 1
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
launch 1 "the breaker never ran" test -e "$zx_cwd/broke"
# The launcher after the breaker: its screen is settled when it equals the first one; it must
# within the wait.
same_as_first() { [ "$(capture_cells)" = "$first" ]; }
wait_until "the launcher after the program is drawn wrong" same_as_first

launch 0 "the second report was never written" reports 2
[ "$(sed -n 1p "$zx_cwd/modes.txt")" = "$(sed -n 2p "$zx_cwd/modes.txt")" ] ||
    fail "the next program got other terminal settings: $(cat "$zx_cwd/modes.txt")"
wait_for_text '0) Reporter' '1) Breaker' 'Alt-X'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
