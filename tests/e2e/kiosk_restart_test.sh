#!/bin/sh
# The kiosk loop starts the launcher again whatever signal ended it (SIGTERM, SIGHUP, SIGKILL,
# SIGSEGV), each time within a few seconds, and logs every start and end of the launcher and
# every launch (a logger on the PATH that writes to a file stands in for the system log). The
# loop itself, sent SIGTERM, ends with status 143 once its launcher has ended, with nothing
# started again.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' "Quick|exit 3|/tmp" > "$zx_cwd/launcher.cfg"
mkdir "$zx_work/bin"
cat > "$zx_work/bin/logger" <<LOGGER
#!/bin/sh
[ "\$1" = -t ] && [ "\$3" = -- ] || { echo "unexpected logger arguments: \$*" >&2; exit 1; }
printf '%s: %s\n' "\$2" "\$4" >> "$zx_work/log"
LOGGER
chmod +x "$zx_work/bin/logger"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_executable "$(command -v env)" "PATH=$zx_work/bin:$PATH" "ZENTRAVOX=$zx_program" \
    sh "$kiosk_script" "$zx_cwd"
wait_for_text '0) Quick'
pane_tty=$(zx_tmux display -p -t "$zx_session" '#{pane_tty}')
pane_tty=${pane_tty#/dev/}
launcher_pid() { pgrep -t "$pane_tty" -xf "$zx_program"; }

# $1: an extended regular expression for a whole line of the log, after the tag.
logged() { [ -f "$zx_work/log" ] && grep -qxE -- "zentravox-kiosk: $1" "$zx_work/log"; }
assert_logged() { wait_until "not in the log: $1" logged "$1"; }

send_keys 0
assert_logged "launch: command 'exit 3' in directory /tmp"
assert_logged "launch ended: status 3 after [01] s: command 'exit 3'"
wait_for_text '0) Quick'

for signal in TERM HUP KILL SEGV; do
    killed=$(launcher_pid) || fail "no launcher is running before SIG$signal"
    kill "-$signal" "$killed"
    another_launcher_runs() { zx_new=$(launcher_pid) && [ "$zx_new" != "$killed" ]; }
    zx_timeout=5 wait_until "no launcher came back within 5 s after SIG$signal" another_launcher_runs
    assert_logged "launcher ended: signal $signal; starting it again"
    wait_for_text '0) Quick'
done
[ "$(grep -c '^zentravox-kiosk: launcher started in ' "$zx_work/log")" = 6 ] ||
    fail "not one line per start of the launcher: $(cat "$zx_work/log")"

# Stopped as a service is: every process of it gets SIGTERM.
launcher=$(launcher_pid) || fail "no launcher is running"
kill -TERM "$launcher" "$(program_pid)"
assert_exit_status 143
assert_logged "stopped by signal TERM"
sleep 1
! launcher_pid >/dev/null || fail "a launcher was started after the loop was stopped"
printf 'ok\n'
