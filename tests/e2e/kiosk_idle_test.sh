#!/bin/sh
# The kiosk loop ends a launched program that had no input for the idle time, with everything
# it started, and the launcher comes back: one that ignores SIGHUP is killed a few seconds
# later. Input keeps a program running past the idle time; the kernel keeps a terminal's access
# time to about 8 seconds, so that idle time is longer. With no idle time (0) nothing is ended.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' \
    'Reader|echo reader-ready; cat|' \
    "Stubborn|trap '' HUP; (sleep 600; touch survived) & echo stubborn-ready; cat|$zx_work" \
    > "$zx_cwd/launcher.cfg"
mkdir "$zx_work/bin"
cat > "$zx_work/bin/logger" <<LOGGER
#!/bin/sh
printf '%s\n' "\$4" >> "$zx_work/log"
LOGGER
chmod +x "$zx_work/bin/logger"
kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_kiosk() {
    start_executable "$(command -v env)" "PATH=$zx_work/bin:$PATH" "ZENTRAVOX=$zx_program" \
        sh "$kiosk_script" "--idle-timeout=$1" "$zx_cwd"
    wait_for_text '0) Reader' '1) Stubborn'
}
elapsed_since() { echo $(($(date +%s) - $1)); }

start_kiosk 2
send_keys 1
wait_for_text stubborn-ready
started=$(date +%s)
wait_for_text_gone stubborn-ready
wait_for_text '0) Reader' '1) Stubborn'
[ "$(elapsed_since "$started")" -ge 2 ] || fail "the program was ended before its idle time"
grep -qxF 'program had no input for 2 s: ending it' "$zx_work/log" ||
    fail "the ending is not in the log: $(cat "$zx_work/log")"
# The whole group was killed at once, but its processes may take a moment to go.
pane_tty=$(zx_tmux display -p -t "$zx_session" '#{pane_tty}')
background_gone() { ! pgrep -t "${pane_tty#/dev/}" -f 'sleep 600' >/dev/null; }
wait_until "what the program started in the background is left" background_gone

start_kiosk 12
send_keys 0
wait_for_text reader-ready
started=$(date +%s)
typed=0
while [ "$(elapsed_since "$started")" -lt 24 ]; do
    typed=$((typed + 1))
    type_text "line$typed"
    send_keys Enter
    sleep 2
    screen_lacks '0) Reader' || fail "the program was ended while it had input (after $typed lines)"
done
idle_from=$(date +%s)
# Up to the idle time, the access time's 8 seconds and a poll after the last input.
zx_timeout=40 wait_for_text '0) Reader'
waited=$(elapsed_since "$idle_from")
[ "$waited" -ge 4 ] && [ "$waited" -le 28 ] ||
    fail "ended $waited s after the last input, with an idle time of 12 s"

start_kiosk 0
send_keys 0
wait_for_text reader-ready
sleep 4
screen_shows reader-ready || fail "a program was ended with no idle time set"
printf 'ok\n'
