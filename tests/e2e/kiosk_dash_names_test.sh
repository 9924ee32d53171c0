#!/bin/sh
# The kiosk loop carries out names that start with "-" as written: a working directory named
# "-" is that directory (not the previous one, as "cd -" would take it), and a command that
# starts with "-" is run (not taken as an option of sh). Each entry of the table records, in a
# file of its name, the directory its command ran in.
. "$(dirname "$0")/lib.sh"

mkdir "$zx_work/bin" "$zx_cwd/-" "$zx_cwd/--"
cat > "$zx_work/bin/-record" <<RECORD
#!/bin/sh
pwd > "$zx_work/\$1"
RECORD
chmod +x "$zx_work/bin/-record"

# hotkey | name of the record | directory it must have run in | the entry
cases="0|dash-directory|$zx_cwd/-|Dash Directory|pwd > '$zx_work/dash-directory'|-
1|dash-command|$zx_cwd|Dash Command|-record dash-command|
2|both|$zx_cwd/-|Both|-record both|-
3|double-dash|$zx_cwd/--|Double Dash|-record double-dash|--"
printf '%s\n' "$cases" | cut -d'|' -f4- | sed 's/$/\r/' > "$zx_cwd/launcher.cfg"

kiosk_script=$(cd "$zx_source/scripts" && pwd)/kiosk.sh
start_executable "$(command -v env)" "PATH=$zx_work/bin:$PATH" "ZENTRAVOX=$zx_program" \
    sh "$kiosk_script" "$zx_cwd"

failures=''
printf '%s\n' "$cases" | {
    while IFS='|' read -r hotkey record directory name _; do
        wait_for_text "3) Double Dash"
        send_keys "$hotkey"
        tries=0
        until [ -s "$zx_work/$record" ] || [ "$tries" -gt $((zx_timeout * 10)) ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        if [ ! -s "$zx_work/$record" ]; then
            printf 'FAIL: %s: the command did not run\n' "$name" >&2
            failures=yes
            continue
        fi
        [ "$(cat "$zx_work/$record")" = "$directory" ] || {
            printf 'FAIL: %s: ran in %s, not in %s\n' "$name" "$(cat "$zx_work/$record")" "$directory" >&2
            failures=yes
        }
    done
    [ -z "$failures" ]
} || fail "not every name starting with '-' was carried out as written"
wait_for_text "3) Double Dash"
send_keys M-x
assert_exit_status 0
printf 'ok\n'
