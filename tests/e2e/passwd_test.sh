#!/bin/sh
# The staff password in a real terminal: zentravox-passwd (built beside the launcher) reads
# every password twice without echo, refuses a mismatch or an empty one, asks for the current
# one before a change or a removal, and writes launcher.pwd for its owner only; the launcher
# then asks for the password on Alt-E, showing stars, and opens the configuration manager only
# for the right one. An interrupt at a prompt leaves the terminal as it was.
. "$(dirname "$0")/lib.sh"

passwd=$(dirname "$zx_program")/zentravox-passwd
[ -x "$passwd" ] || fail "zentravox-passwd is not built beside the launcher: $passwd"
pwd_file=$zx_cwd/launcher.pwd

# Runs zentravox-passwd with the given arguments in the pane, as start_program runs the launcher.
start_passwd() { start_executable "$passwd" "$@"; }

# Ends the pane of a finished program, so that the next one starts in a fresh one.
end_session() {
    zx_tmux kill-session -t "$zx_session"
    rm -f "$zx_work/status" "$zx_work/pid" "$zx_work/stderr"
}

# Waits for the prompt, types the answer (possibly empty) and Enter; the answer never shows.
answer() {
    wait_for_text "$1"
    [ -z "$2" ] || type_text "$2"
    send_keys Enter
    if [ -n "$2" ] && capture_screen | grep -qF -- "$2"; then
        fail "the password was echoed: $2"
    fi
}

# The program ended with this status and said this on its standard error.
assert_refused() {
    assert_exit_status 1
    grep -qF -- "$1" "$zx_work/stderr" || fail "no message '$1' on standard error"
    assert_terminal_restored
    end_session
}

assert_done() {
    assert_exit_status 0
    wait_for_text "$1"
    assert_terminal_restored
    end_session
}

# --- Setting: a mismatch and an empty password are refused and write nothing.
start_passwd
answer 'New staff password:' 'first try'
answer 'Repeat the new staff password:' 'second try'
assert_refused 'the two passwords differ'
[ ! -e "$pwd_file" ] || fail "a mismatch wrote launcher.pwd"

start_passwd
answer 'New staff password:' ''
answer 'Repeat the new staff password:' ''
assert_refused 'an empty password is not allowed'
[ ! -e "$pwd_file" ] || fail "an empty password wrote launcher.pwd"

start_passwd
answer 'New staff password:' 'Desk 42'
answer 'Repeat the new staff password:' 'Desk 42'
assert_done 'Staff password set.'
[ -f "$pwd_file" ] || fail "launcher.pwd was not written"
[ "$(stat -c %a "$pwd_file")" = 600 ] || fail "launcher.pwd has mode $(stat -c %a "$pwd_file"), not 600"
grep -q '^\$argon2id\$v=19\$m=65536,t=2,p=1\$' "$pwd_file" || fail "launcher.pwd holds no argon2id hash: $(cat "$pwd_file")"
! grep -qF 'Desk 42' "$pwd_file" || fail "launcher.pwd holds the password itself"
[ "$(ls -A "$zx_cwd")" = launcher.pwd ] || fail "files other than launcher.pwd were left: $(ls -A "$zx_cwd")"

# --- The launcher asks on Alt-E: a wrong password leads back to the launcher, the right one
# opens the configuration manager once the second of delay after the wrong one has passed.
printf '%s\r\n' 'Editor|edit.exe|' > "$zx_cwd/launcher.cfg"
start_program
wait_for_text '0) Editor'
send_keys M-e
wait_for_text 'Staff Password'
type_text 'nope'
wait_for_text '****'
send_keys Enter
wait_for_text 'Wrong password.'
send_keys Enter
wait_for_text '0) Editor'
send_keys M-e
wait_for_text 'Staff Password' 'The last password was wrong.' ' Cancel '
wait_for_text_gone 'Try again in'
type_text 'Desk 42'
wait_for_text '*******'
! capture_screen | grep -qF 'Desk 42' || fail "the password dialog shows the password"
send_keys Enter
wait_for_text 'Configuration Manager'
send_keys Escape
wait_for_text_gone 'Configuration Manager'
wait_for_text '0) Editor'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
end_session

# --- Changing: the current password comes first, and a wrong one changes nothing. A launcher.pwd
# that others may read is warned of (its hash can be attacked offline), and the change makes it
# its owner's alone.
cp "$pwd_file" "$zx_work/first.pwd"
chmod 644 "$pwd_file"
exposed_warning="zentravox-passwd: warning: other users may read launcher.pwd (mode 0644), and with it guess at the staff password offline; make it its owner's alone: chmod 600 launcher.pwd"
start_passwd
answer 'Current staff password:' 'Desk 43'
grep -qxF "$exposed_warning" "$zx_work/stderr" || fail "no warning of mode 0644: $(cat "$zx_work/stderr")"
assert_refused 'wrong password'
cmp -s "$pwd_file" "$zx_work/first.pwd" || fail "a wrong current password changed launcher.pwd"
[ "$(stat -c %a "$pwd_file")" = 644 ] || fail "a wrong current password changed the mode of launcher.pwd"

start_passwd
answer 'Current staff password:' 'Desk 42'
answer 'New staff password:' 'Back office'
answer 'Repeat the new staff password:' 'Back office'
wait_for_text "launcher.pwd is now its owner's alone (mode 0600)."
assert_done 'Staff password changed.'
! cmp -s "$pwd_file" "$zx_work/first.pwd" || fail "launcher.pwd did not change"
[ "$(stat -c %a "$pwd_file")" = 600 ] || fail "the changed launcher.pwd has mode $(stat -c %a "$pwd_file")"

# Of its owner's alone, it is not warned of.
start_passwd --remove
answer 'Current staff password:' 'Desk 43'
assert_exit_status 1
! grep -qF 'warning' "$zx_work/stderr" || fail "a warning for mode 0600: $(cat "$zx_work/stderr")"
end_session

# --- An interrupt at a prompt (Ctrl-C, sent to the program alone so that the pane's shell
# survives to record the status) ends the program with the terminal's echo back on.
start_passwd
wait_for_text 'Current staff password:'
signal_program INT
assert_exit_status 130
assert_terminal_restored
end_session

# --- Removing: only with the current password.
start_passwd --remove
answer 'Current staff password:' 'Desk 42'
assert_refused 'wrong password'
[ -f "$pwd_file" ] || fail "a wrong password removed launcher.pwd"

start_passwd --remove
answer 'Current staff password:' 'Back office'
assert_done 'Staff password removed'
[ ! -e "$pwd_file" ] || fail "launcher.pwd is still there"

start_passwd --remove
assert_done 'No staff password is set.'

# --- Without launcher.pwd, Alt-E opens the configuration manager at once, as before.
start_program
wait_for_text '0) Editor'
send_keys M-e
wait_for_text 'Configuration Manager' '0) Editor'
send_keys Escape
wait_for_text_gone 'Configuration Manager'
wait_for_text '0) Editor'
send_keys M-x
assert_exit_status 0
end_session

# --- The launcher still takes no arguments, and the tool refuses unknown ones.
cd "$zx_cwd"
set +e
"$passwd" --frobnicate > /dev/null 2> "$zx_work/usage.err" < /dev/null
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown option gave status $status, not 2"
grep -qF 'Usage:' "$zx_work/usage.err" || fail "an unknown option printed no usage"

# --- A launcher.pwd that cannot be used is refused before any question, in the words of the
# launcher's own message, and is left as it was.
refused_plainly() {
    status=0
    "$passwd" > /dev/null 2> "$zx_work/refusal.err" < /dev/null || status=$?
    [ "$status" = 1 ] || fail "a $1 launcher.pwd gave status $status, not 1"
    [ "$(cat "$zx_work/refusal.err")" = "$2" ] ||
        fail "a $1 launcher.pwd gave: $(cat "$zx_work/refusal.err")"
}
printf '%s\n' '$argon2id$v=19$m=8,t=1,p=1$nonsense' > "$pwd_file"
refused_plainly damaged "zentravox-passwd: launcher.pwd is damaged: it holds no valid password hash; remove it with zentravox-passwd --remove first"
grep -qF nonsense "$pwd_file" || fail "the damaged launcher.pwd was changed"
rm -f "$pwd_file"
mkdir "$pwd_file"
refused_plainly unreadable "zentravox-passwd: cannot read launcher.pwd: Is a directory; remove it with zentravox-passwd --remove first"
rmdir "$pwd_file"
printf 'ok\n'
