#!/bin/sh
# A staff password pasted into the password dialog (tmux pastes in brackets) opens the
# configuration manager like a typed one, and leaves no copy behind: once the dialog closed,
# the launcher's writable memory holds the password neither as one string (a read or paste
# buffer) nor spread out one character per event (the events that carried it), at any stride.
. "$(dirname "$0")/lib.sh"

passwd=$(dirname "$zx_program")/zentravox-passwd
[ -x "$passwd" ] || fail "zentravox-passwd is not built beside the launcher: $passwd"
secret=Kq7Vx3Lm9Pw2Rt5

start_executable "$passwd"
for prompt in 'New staff password:' 'Repeat the new staff password:'; do
    wait_for_text "$prompt"
    type_text "$secret"
    send_keys Enter
done
assert_exit_status 0

printf '%s\r\n' 'Editor|edit.exe|' > "$zx_cwd/launcher.cfg"
start_program
wait_for_text '0) Editor'
send_keys M-e
wait_for_text 'Staff Password'
zx_tmux set-buffer -b zx "$secret"
zx_tmux paste-buffer -p -d -b zx -t "$zx_session"
wait_for_text '***************'
send_keys Enter
wait_for_text 'Configuration Manager'
send_keys Escape
wait_for_text_gone 'Configuration Manager'
wait_for_text '0) Editor'

# Every writable mapping of the running launcher, into one file; but for those of more than
# 64 MiB, which only a sanitizer reserves (its shadow memory and allocator space, mostly never
# touched: reading them would take minutes).
pid=$(program_pid)
dump=$zx_work/memory
: > "$dump"
while read -r range perms rest; do
    case $perms in *w*) ;; *) continue ;; esac
    start=$((0x${range%-*}))
    end=$((0x${range#*-}))
    [ $((end - start)) -le 67108864 ] || continue
    dd if="/proc/$pid/mem" bs=65536 iflag=skip_bytes,count_bytes skip="$start" \
        count=$((end - start)) 2>/dev/null >> "$dump" || true
done < "/proc/$pid/maps"
[ -s "$dump" ] || fail "could not read the launcher's memory"

# The password's characters, each followed by stride - 1 bytes of anything.
spread() {
    pattern='(?s)'
    rest=$secret
    while [ -n "$rest" ]; do
        pattern="$pattern${rest%"${rest#?}"}"
        rest=${rest#?}
        [ -z "$rest" ] || pattern="$pattern.{$(($1 - 1))}"
    done
    printf '%s' "$pattern"
}
! LC_ALL=C grep -aqF -- "$secret" "$dump" || fail "the pasted password is still in memory"
stride=2
while [ "$stride" -le 64 ]; do
    ! LC_ALL=C grep -aqP -- "$(spread "$stride")" "$dump" ||
        fail "the pasted password is still in memory, a character every $stride bytes"
    stride=$((stride + 1))
done
send_keys M-x
assert_exit_status 0
printf 'ok\n'
