#!/bin/sh
# Keys typed before a launcher of the kiosk loop shows launch nothing: a hotkey typed while a
# launched program ends, or while the next launcher starts, is thrown away, and the list shows
# with nothing launched. The launcher run alone keeps it and launches. Each row makes sure that the key is in the terminal's input before the
# launcher could read it: the program, or a stand-in that starts the launcher, waits until the
# terminal has input that nobody has read.
. "$(dirname "$0")/lib.sh"

mkdir "$zx_work/bin"
# Ends once the terminal on standard input holds input not yet read. A line not ended yet counts
# only where input is not taken line by line, so that is switched off meanwhile.
cat > "$zx_work/bin/wait-for-typeahead" <<'WAIT'
#!/usr/bin/env python3
import fcntl, struct, termios, time
modes = termios.tcgetattr(0)
by_character = list(modes)
by_character[3] &= ~termios.ICANON
termios.tcsetattr(0, termios.TCSANOW, by_character)
while struct.unpack("i", fcntl.ioctl(0, termios.FIONREAD, bytes(4)))[0] == 0:
    time.sleep(0.05)
termios.tcsetattr(0, termios.TCSANOW, modes)
WAIT
# Stands in for the launcher: before the first start of the real one, types hotkey 1 into the
# terminal, as a visitor would while the launcher starts.
cat > "$zx_work/bin/launcher-typed-ahead" <<LAUNCHER
#!/bin/sh
if [ ! -e "$zx_work/typed" ]; then
    : > "$zx_work/typed"
    tmux -L "$zx_socket" -f /dev/null send-keys -t "$zx_session" 1
    "$zx_work/bin/wait-for-typeahead"
fi
exec "$zx_program" "\$@"
LAUNCHER
chmod +x "$zx_work/bin/wait-for-typeahead" "$zx_work/bin/launcher-typed-ahead"
printf '%s\r\n' "Waiter|echo waiting > '$zx_work/waiting'; '$zx_work/bin/wait-for-typeahead'|" \
    "One|touch '$zx_work/one'|" > "$zx_cwd/launcher.cfg"
kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh

# While the program of entry 0 runs, hotkey 1 is typed; the program ends once it is in the
# terminal's input.
typed_while_a_program_ends() {
    send_keys 0
    wait_until "entry 0 never ran" [ -s "$zx_work/waiting" ]
    send_keys 1
}
# The stand-in has typed it before the launcher started.
typed_while_the_launcher_starts() { :; }

# name | the launcher | what happens before the list shows (again)
cases="typed while a program ends|$zx_program|typed_while_a_program_ends
typed while the launcher starts|$zx_work/bin/launcher-typed-ahead|typed_while_the_launcher_starts"

# The rows are split here, not read from a pipe: tmux would pass what a pipe holds to the pane.
set -f
IFS='
'
for row in $cases; do
    IFS='|'
    # shellcheck disable=SC2086 # split into the fields of the row
    set -- $row
    unset IFS
    name=$1 launcher=$2 before=$3
    rm -f "$zx_work/typed" "$zx_work/waiting" "$zx_work/one"
    start_executable "$(command -v env)" "ZENTRAVOX=$launcher" sh "$kiosk_script" "$zx_cwd"
    wait_for_text '0) Waiter' '1) One'
    "$before"
    wait_until "$name: no launcher came back" [ -e "$zx_work/typed" -o -s "$zx_work/waiting" ]
    wait_for_text '0) Waiter' '1) One'
    # Esc closes the launcher; input is taken in order, so what was typed before is read by then.
    send_keys Escape
    wait_until "$name: Esc did not close the launcher" launcher_closed
    [ ! -e "$zx_work/one" ] || fail "$name: the hotkey typed ahead launched entry 1"
    [ ! -f "$zx_work/status" ] || fail "$name: the loop ended: status $(program_status)"
    send_keys Enter
    wait_for_text '0) Waiter' '1) One'
    send_keys M-x
    assert_exit_status 0
    printf 'ok: %s\n' "$name"
done

# Run alone, the launcher keeps what was typed ahead: the same key launches entry 1.
rm -f "$zx_work/typed"
start_executable "$zx_work/bin/launcher-typed-ahead"
assert_exit_status 0
grep -qF "touch '$zx_work/one'" "$zx_cwd/go.bat" || fail "the launcher alone lost the key typed ahead"
printf 'ok\n'
