# Helpers for the end-to-end tests, sourced by tests/e2e/*_test.sh, which ctest runs as
#   sh <name>_test.sh <path-to-zentravox> <source-dir>
# The program runs in a detached tmux session on a private server (80 x 25, UTF-8), in a fresh
# temporary working directory; the server and the directory are removed when the test ends.
# POSIX sh only.

set -eu

zx_program=$1
zx_source=$2
zx_timeout=${ZX_E2E_TIMEOUT:-20}            # seconds for every wait
zx_work=$(mktemp -d "${TMPDIR:-/tmp}/zx-e2e-XXXXXX")
zx_cwd=$zx_work/cwd                          # the program's current directory
zx_state=$zx_work/state                      # its $XDG_STATE_HOME (the wrong staff passwords)
zx_socket=zx$$-$(basename "$0" .sh)
zx_session=zx
mkdir "$zx_cwd"
case $zx_program in /*) ;; *) zx_program=$(pwd)/$zx_program ;; esac

zx_tmux() { tmux -L "$zx_socket" -f /dev/null "$@"; }

zx_cleanup() {
    zx_tmux kill-server >/dev/null 2>&1 || true
    rm -rf "$zx_work"
}
trap zx_cleanup EXIT
trap 'exit 2' INT TERM HUP

# The terminal type the program sees: tmux's own description when the system has it.
if infocmp tmux-256color >/dev/null 2>&1; then zx_term=tmux-256color; else zx_term=screen; fi

# Copies of the kiosk loop and the launcher that another user can run, for the tests that run
# the loop as a visitor: the source and build trees may lie where only their owner can read (a
# checkout in /root). Their paths go to visitor_kiosk_script and visitor_program; the test makes
# $zx_work itself readable.
copy_for_visitor() {
    mkdir -p "$zx_work/visitor-bin"
    visitor_kiosk_script=$zx_work/visitor-bin/kiosk.sh
    visitor_program=$zx_work/visitor-bin/zentravox
    cp "$zx_source/scripts/kiosk.sh" "$visitor_kiosk_script"
    cp "$zx_program" "$visitor_program"
    chmod 755 "$zx_work/visitor-bin" "$visitor_kiosk_script" "$visitor_program"
}

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if zx_tmux has-session -t "$zx_session" 2>/dev/null; then
        printf '%s\n' '--- screen:' >&2
        capture_screen >&2 || true
    fi
    if [ -s "$zx_work/stderr" ]; then
        printf '%s\n' '--- standard error of the program:' >&2
        cat "$zx_work/stderr" >&2
    fi
    exit 1
}

# Starts the executable with the given arguments, in a new pane (a pane of an earlier start is
# closed first). ZX_REDIRECT, if set, is added to its command line as shell redirections (for
# example '>/dev/null'); ZX_TERM, if set, is the terminal type it gets. Its exit status goes to
# $zx_work/status, its pid to $zx_work/pid, the terminal modes before and after it to
# $zx_work/stty-before and stty-after; the pane stays open afterwards so that its state can be
# examined. After the program, the pane's title is set to zx-ended: tmux handles a pane's output
# in order, so once the title shows, so does everything the program wrote.
start_executable() {
    zx_executable=$1
    shift
    zx_tmux kill-session -t "$zx_session" >/dev/null 2>&1 || true
    rm -f "$zx_work/status" "$zx_work/pid" "$zx_work/stty-before" "$zx_work/stty-after"
    : > "$zx_work/args"
    for arg in "$@"; do
        printf '%s\n' "$arg" >> "$zx_work/args"
    done
    # TERM is set here: tmux gives the pane its own, whatever new-session -e says. The state
    # directory is the test's own, so that no delay earned by a wrong password in one test (or
    # in the home directory of whoever runs them) reaches another.
    cat > "$zx_work/run.sh" <<SCRIPT
TERM='${ZX_TERM:-$zx_term}' LC_ALL=C.UTF-8 LANG=C.UTF-8; export TERM LC_ALL LANG
XDG_STATE_HOME='$zx_state'; export XDG_STATE_HOME
cd "$zx_cwd"
stty -g > "$zx_work/stty-before"
sh -c 'echo \$\$ > "$zx_work/pid"; exec "\$0" "\$@"' "$zx_executable" "\$@" ${ZX_REDIRECT:-} 2> "$zx_work/stderr"
echo \$? > "$zx_work/status.tmp"
stty -g > "$zx_work/stty-after"
printf '\033]2;zx-ended\007'
mv "$zx_work/status.tmp" "$zx_work/status"
exec sleep 3600
SCRIPT
    # Closing the last session ends the server; a new session asked for while it goes away fails
    # ("server exited unexpectedly"), and the second try starts a new server.
    zx_new_session 2>/dev/null || zx_new_session
    zx_tmux set-option -t "$zx_session" -g window-size manual >/dev/null 2>&1 || true
}

# Starts the program under test (the launcher) with the given arguments.
start_program() { start_executable "$zx_program" "$@"; }

# The pane for run.sh; the arguments reach it one per line (no argument of a test has a newline).
zx_new_session() {
    zx_tmux -u new-session -d -s "$zx_session" -x 80 -y 25 \
        "IFS='
'; set -f; exec sh '$zx_work/run.sh' \$(cat '$zx_work/args')"
}

capture_screen() { zx_tmux capture-pane -p -t "$zx_session"; }

# Runs the command (the arguments after the first) every tenth of a second until it succeeds;
# fails the test with the message (the first argument) when it has not within the timeout.
wait_until() {
    zx_what=$1
    shift
    zx_tries=0
    until "$@"; do
        zx_tries=$((zx_tries + 1))
        [ "$zx_tries" -le $((zx_timeout * 10)) ] || fail "$zx_what"
        sleep 0.1
    done
}

screen_shows() { capture_screen 2>/dev/null | grep -qF -- "$1"; }
screen_lacks() { ! screen_shows "$1"; }
pane_title_is() { [ "$(zx_tmux display -p -t "$zx_session" '#{pane_title}' 2>/dev/null)" = "$1" ]; }

# Checks the screen once, without waiting: only for a screen that has settled (after wait_exit).
assert_screen_shows() {
    capture_screen | grep -qF -- "$1" || fail "the screen does not show: $1"
}

# Polls the screen until it shows each text (fixed strings). A frame may reach the terminal in
# pieces, so every text that a check needs is waited for, not only the first.
wait_for_text() {
    for zx_text in "$@"; do
        wait_until "the screen never showed: $zx_text" screen_shows "$zx_text"
    done
}

# Polls the screen until the text (a fixed string) is gone from it.
wait_for_text_gone() { wait_until "the screen still shows: $1" screen_lacks "$1"; }

# Polls until the pane's title (which a program sets with OSC 2) is the text.
wait_for_title() { wait_until "the pane's title never became: $1" pane_title_is "$1"; }

# tmux key names (M-x, Enter, Escape, C-c, F10, ...), one key per argument. A terminal sends
# Alt-x as Esc followed by x, so an Escape is given time to stand alone before the next key; no
# pause is long enough for a program under heavy load, so a test that must be sure waits for
# what the Escape did before it sends more.
send_keys() {
    for zx_key in "$@"; do
        zx_tmux send-keys -t "$zx_session" "$zx_key"
        case $zx_key in Escape) sleep 0.2 ;; esac
    done
}

# Types the text into the focused view as literal characters, none read as a key name.
type_text() { zx_tmux send-keys -t "$zx_session" -l "$1"; }

program_pid() {
    [ -s "$zx_work/pid" ] || fail "the program was never started"
    cat "$zx_work/pid"
}

signal_program() { kill "-$1" "$(program_pid)"; }

# Waits for the program to end and for the terminal to show all that it wrote.
program_ended() { [ -f "$zx_work/status" ] && pane_title_is zx-ended; }
wait_exit() { wait_until "the program did not end" program_ended; }

# Writes a launcher.cfg of $1 entries "Program <i>" that run "run-<i>" (hotkeys 0-9, then a-z).
write_numbered_catalogue() {
    : > "$zx_cwd/launcher.cfg"
    zx_n=0
    while [ "$zx_n" -lt "$1" ]; do
        printf 'Program %s|run-%s|\r\n' "$zx_n" "$zx_n" >> "$zx_cwd/launcher.cfg"
        zx_n=$((zx_n + 1))
    done
}

# True once the launcher is closed (its title gone from the top of the screen).
launcher_closed() { ! capture_screen | sed -n 2p | grep -qF 'Zentravox Launcher'; }

# After input that must act as no key ($1 says what it was): Esc closes the launcher, and
# since input is taken in order, everything sent before it was read by then. The program must
# still run and must not have launched anything.
assert_nothing_launched() {
    send_keys Escape
    wait_until "$1: Esc did not close the launcher" launcher_closed
    [ ! -f "$zx_work/status" ] || fail "$1: the program ended: status $(program_status)"
    [ ! -e "$zx_cwd/go.bat" ] || fail "$1: launched: $(cat "$zx_cwd/go.bat")"
}

# From the desktop that assert_nothing_launched leaves, Enter opens the launcher of a
# write_numbered_catalogue of 20 entries again, and hotkey $1 launches its entry: the program
# ends with status 0 and go.bat runs "run-$1".
assert_hotkey_launches() {
    send_keys Enter
    wait_for_text 'j) Program 19'
    send_keys "$1"
    assert_exit_status 0
    grep -q "^run-$1" "$zx_cwd/go.bat" || fail "go.bat is not the script of entry $1"
}

# The exit status of the program that ended.
program_status() { cat "$zx_work/status"; }

assert_exit_status() {
    wait_exit
    [ "$(program_status)" = "$1" ] || fail "exit status $(program_status), expected $1"
}

# After the program ended: the normal screen is back, the cursor is shown, the mouse is no
# longer reported, and the terminal modes are those from before the start.
assert_terminal_restored() {
    wait_exit
    [ "$(zx_tmux display -p -t "$zx_session" '#{alternate_on}')" = 0 ] ||
        fail "the terminal is still on the alternate screen"
    [ "$(zx_tmux display -p -t "$zx_session" '#{cursor_flag}')" = 1 ] ||
        fail "the cursor is still hidden"
    [ "$(zx_tmux display -p -t "$zx_session" '#{mouse_any_flag}')" = 0 ] ||
        fail "the terminal still reports the mouse"
    cmp -s "$zx_work/stty-before" "$zx_work/stty-after" ||
        fail "the terminal modes changed: $(cat "$zx_work/stty-before") -> $(cat "$zx_work/stty-after")"
}
