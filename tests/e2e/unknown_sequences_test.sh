#!/bin/sh
# Control sequences that the terminal description does not know (a mouse report in the SGR
# encoding, keys with unusual modifiers, focus and paste reports) reach the launcher as nothing:
# none of their digits or letters acts as a hotkey, so nothing is launched. Keys typed afterwards
# work as usual.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
printf '%s\r\n' '@echo off' '>temp1.bat echo @PROMPT SET _CD=$P' '>temp2.bat command /c temp1.bat' \
    'call temp2.bat' 'del temp1.bat' 'del temp2.bat' 'run-3' 'cd %_CD%' > "$zx_work/expected.bat"

start_program
wait_for_text 'j) Program 19'
esc=$(printf '\033')
for sequence in "[<0;6;7M" "[<0;6;7m" "[15;6~" "[1;9P" "O2P" "Oj" "[I" "[O" "[200~" "[201~"; do
    type_text "$esc$sequence"
done
assert_nothing_launched "an unknown sequence"
assert_hotkey_launches 3
cmp "$zx_work/expected.bat" "$zx_cwd/go.bat" || fail "go.bat is not the script of entry 3"
printf 'ok\n'
