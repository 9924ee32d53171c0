#!/bin/sh
# The kiosk loop carries out only a go.bat that the launcher of the same round wrote. Where the
# go.bat of an earlier round cannot be removed (a catalogue directory the visitor's user cannot
# write, as on a disk remounted read-only; a file of another user in a sticky directory), the
# loop says so in the log and never runs it: Alt-X ends the loop, a launch that could not be
# written runs nothing, and a launch written over the old file in place runs once. As root the
# loop runs as nobody; otherwise as the user, with the row that needs another user left out.
. "$(dirname "$0")/lib.sh"

if [ "$(id -u)" = 0 ]; then
    visitor=nobody
    as_visitor="$(command -v setpriv) --reuid=nobody --regid=nogroup --clear-groups"
else
    visitor=''
    as_visitor=''
fi
chmod 755 "$zx_work"
mkdir -m 777 "$zx_work/out" "$zx_work/bin"
cat > "$zx_work/bin/logger" <<LOGGER
#!/bin/sh
printf '%s: %s\n' "\$2" "\$4" >> "$zx_work/out/log"
LOGGER
chmod 755 "$zx_work/bin/logger"
copy_for_visitor

# The visitor's keys after the launcher shows: Alt-X alone, or a launch of entry 0 first.
alt_x() {
    send_keys M-x
}
failed_launch_then_alt_x() {
    send_keys 0
    wait_for_text 'Entry could not be started because' 'go.bat could not be written:'
    send_keys Enter
    wait_for_text_gone 'could not be started'
    alt_x
}
launch_then_alt_x() {
    send_keys 0
    wait_until "entry 0 never ran" [ -s "$zx_work/out/ran" ]
    wait_for_title launched
    wait_for_text '0) Entry'
    alt_x
}

# name | directory mode | go.bat left over: visitor's (writable) or other's | the keys | the
# lines entry 0 and the old go.bat must have left ("-" for none) | root only
cases='read-only directory, Alt-X|555|other|alt_x|-|
read-only directory, a launch that cannot be written, Alt-X|555|other|failed_launch_then_alt_x|-|
sticky directory, go.bat of another user, a launch, Alt-X|1777|other|failed_launch_then_alt_x|-|root
read-only directory, go.bat rewritten in place, a launch, Alt-X|555|visitor|launch_then_alt_x|entry|'

run_case() {
    case_dir=$(mktemp -d "$zx_work/catalogue-XXXXXX")
    printf '%s\r\n' "Entry|printf '\\033]2;launched\\007'; echo entry >> '$zx_work/out/ran'|" > "$case_dir/launcher.cfg"
    printf '%s\r\n' '@echo off' x x x x x "echo stale >> '$zx_work/out/ran'" 'cd %_CD%' > "$case_dir/go.bat"
    if [ "$3" = visitor ]; then
        chmod 666 "$case_dir/go.bat"
        [ -z "$visitor" ] || chown "$visitor" "$case_dir/go.bat"
    else
        chmod 444 "$case_dir/go.bat"
    fi
    chmod "$2" "$case_dir"
    rm -f "$zx_work/out/ran" "$zx_work/out/log"
    # shellcheck disable=SC2086 # as_visitor is a command and its arguments, or nothing
    start_executable "$(command -v env)" $as_visitor "$(command -v env)" "PATH=$zx_work/bin:$PATH" \
        "ZENTRAVOX=$visitor_program" sh "$visitor_kiosk_script" "$case_dir"
    wait_for_text '0) Entry'
    "$4"
    wait_until "$1: the loop did not end on Alt-X" program_ended
    [ "$(program_status)" = 0 ] || fail "$1: the loop ended with status $(program_status)"
    ran=$(cat "$zx_work/out/ran" 2>/dev/null) || ran=-
    [ "$ran" = "$5" ] || fail "$1: what ran: $(printf '%s' "$ran" | tr '\n' ' '), expected: $5"
    grep -q '^zentravox-kiosk: cannot remove the old go.bat: .*; it will not be run$' \
        "$zx_work/out/log" || fail "$1: not in the log: cannot remove the old go.bat"
}

# The rows are split here, not read from a pipe: tmux would pass what a pipe holds to the pane.
set -f
IFS='
'
for row in $cases; do
    IFS='|'
    # shellcheck disable=SC2086 # split into the fields of the row
    set -- $row ''
    unset IFS
    name=$1 mode=$2 owner=$3 keys=$4 expected=$5 only=$6
    if [ "$only" = root ] && [ -z "$visitor" ]; then
        printf 'left out (needs root): %s\n' "$name"
        continue
    fi
    run_case "$name" "$mode" "$owner" "$keys" "$expected"
    printf 'ok: %s\n' "$name"
done
printf 'ok\n'
