#!/bin/sh
# With --sandbox a launched program changes nothing that outlives it and gains no privilege: a
# file it leaves in its home, /tmp or /dev/shm is gone for the next program, and nothing it
# started (setsid, nohup, a double fork) still runs once it ended, whether by itself, by Ctrl-C
# or by the idle end; it cannot change launcher.cfg or go.bat, and a setuid program does not
# raise it, nor can it read the staff password's hash. The launcher itself still writes go.bat for
# every launch. As root the loop runs as
# nobody (the setuid row needs another user); otherwise as the user, without that row.
. "$(dirname "$0")/lib.sh"

command -v bwrap > /dev/null || fail "bwrap is not installed (scripts/packages/test.txt)"
if [ "$(id -u)" = 0 ]; then
    as_visitor="$(command -v setpriv) --reuid=nobody --regid=nogroup --clear-groups"
    visitor=nobody
else
    as_visitor=''
    visitor=$(id -un)
fi
# Where the kernel gives the visitor no user namespace (in a chroot, as in the fresh-machine
# check, or with unprivileged namespaces turned off) no sandbox can be made: the loop then
# refuses to start, which is right, and there is nothing more to test here; the boot test
# proves the sandbox on a booted kiosk. Any other failure to make one fails the test below.
# shellcheck disable=SC2086 # as_visitor is a command and its arguments, or nothing
if ! probe=$($as_visitor bwrap --unshare-user --unshare-pid --ro-bind / / true 2>&1); then
    case $probe in
        *"No permissions to create"* | *"Operation not permitted"*)
            printf 'skipped: bwrap cannot make a user namespace here: %s\n' "$probe"
            exit 77
            ;;
    esac
fi
chmod 755 "$zx_work"
mkdir -p "$zx_work/home" "$zx_state"
chown "$visitor" "$zx_work/home" "$zx_state" "$zx_cwd"
copy_for_visitor
# What a program left running when it should not have ends with the test, by its ids.
end_what_was_left() {
    left=$(pgrep -u "$visitor" -f 'sleep 600[123]') || left=''
    # shellcheck disable=SC2086 # one id a word
    [ -z "$left" ] || kill $left 2> /dev/null || :
    zx_cleanup
}
trap end_what_was_left EXIT

leave_behind="echo left > \"\$HOME/left\"; echo left > /tmp/left; echo left > /dev/shm/left;
 setsid sleep 6001 & nohup sleep 6002 > /dev/null 2>&1 & (sleep 6003 &); echo leaver-ready"
leave_behind=$(printf '%s' "$leave_behind" | tr -d '\n')
printf '%s\r\n' \
    "Leaver Quits|$leave_behind; sleep 1|" \
    "Leaver Waits|$leave_behind; cat|" \
    "Finder|for f in \"\$HOME/left\" /tmp/left /dev/shm/left; do [ -e \"\$f\" ] && echo LEFT-OVER \$f; done; echo finder-done; cat|" \
    "Writer|echo Shell >> launcher.cfg && echo CFG-CHANGED; echo x > go.bat && echo SCRIPT-CHANGED; echo writer-done; cat|" \
    "Peeker|[ -s launcher.pwd ] && echo HASH-READ; echo peeker-done; cat|" \
    "Raiser|[ \"\$(./raise -u)\" = 0 ] && echo RAISED-TO-ROOT; echo raiser-done; cat|" \
    > "$zx_cwd/launcher.cfg"
chown "$visitor" "$zx_cwd/launcher.cfg"
cp "$zx_cwd/launcher.cfg" "$zx_work/launcher.cfg.before"
# A staff password's hash, as zentravox-passwd leaves it (the content does not matter here).
printf 'a hash\n' > "$zx_cwd/launcher.pwd"
chown "$visitor" "$zx_cwd/launcher.pwd"
if [ "$visitor" = nobody ]; then
    cp "$(command -v id)" "$zx_cwd/raise"
    chmod 4755 "$zx_cwd/raise"
fi

start_kiosk() {
    start_executable "$(command -v env)" "HOME=$zx_work/home" "XDG_STATE_HOME=$zx_state" \
        "ZENTRAVOX=$visitor_program" $as_visitor sh "$visitor_kiosk_script" --sandbox "--idle-timeout=$1" "$zx_cwd"
    wait_for_text '0) Leaver Quits' '5) Raiser'
}
launcher_shown() { screen_shows '0) Leaver Quits' && screen_shows '5) Raiser'; }
nothing_left_running() { ! pgrep -f 'sleep 600[123]' > /dev/null; }

# Runs the entry with the hotkey $1 until it shows $2, checks that it shows none of the other
# texts (what it could do and must not), then ends it with Ctrl-C.
run_until_shown() {
    send_keys "$1"
    wait_for_text "$2"
    shown=$2
    shift 2
    for forbidden in "$@"; do
        screen_lacks "$forbidden" || fail "a program could do what it must not: $forbidden"
    done
    send_keys C-c
    wait_until "the launcher did not come back after $shown" launcher_shown
}

# How the program that leaves things behind ends: its hotkey, the idle time, and what ends it.
for ending in 'by itself|0|0|' 'by Ctrl-C|1|0|C-c' 'by the idle end|1|2|'; do
    name=${ending%%|*}
    rest=${ending#*|}
    hotkey=${rest%%|*}
    rest=${rest#*|}
    idle=${rest%%|*}
    keys=${rest#*|}
    start_kiosk "$idle"
    send_keys "$hotkey"
    wait_for_text leaver-ready
    [ -z "$keys" ] || send_keys "$keys"
    zx_timeout=40 wait_until "the launcher did not come back after the program ended $name" launcher_shown
    wait_until "a process the program started outlived it (ended $name): $(pgrep -af 'sleep 600[123]' || :)" \
        nothing_left_running
    run_until_shown 2 finder-done LEFT-OVER
done

start_kiosk 0
# While the writer runs, go.bat is the launcher's (the loop removes it before the next launcher).
send_keys 3
wait_for_text writer-done
for forbidden in CFG-CHANGED SCRIPT-CHANGED; do
    screen_lacks "$forbidden" || fail "a program could do what it must not: $forbidden"
done
cmp -s "$zx_cwd/launcher.cfg" "$zx_work/launcher.cfg.before" || fail "a program changed launcher.cfg"
grep -qF 'echo writer-done' "$zx_cwd/go.bat" ||
    fail "go.bat is not the one the launcher wrote: $(cat "$zx_cwd/go.bat")"
send_keys C-c
wait_until "the launcher did not come back after the writer" launcher_shown
run_until_shown 4 peeker-done HASH-READ
if [ "$visitor" = nobody ]; then
    run_until_shown 5 raiser-done RAISED-TO-ROOT
fi
printf 'ok\n'
