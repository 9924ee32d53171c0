#!/bin/sh
# What a terminal or a visitor may send that is no key: an SGR mouse report of 33 numbers (69
# bytes), mouse reports cut short in both encodings, a colour reply of the terminal split across
# writes. The launcher keeps running, none of it launches an entry, and
# the keys typed afterwards (after the short time-out of an incomplete sequence) work as usual.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20

esc=$(printf '\033')

for term in xterm-256color "$zx_term"; do
    ZX_TERM=$term start_program
    wait_for_text 'j) Program 19'

    numbers=$(printf '0;%.0s' $(seq 32))
    type_text "$esc[<${numbers}5M"
    type_text "$esc[<0;1;2;3;4;5;6;7;8;9M"
    type_text "$esc[Ma"
    sleep 0.3
    type_text "$esc[<0;1"
    sleep 0.3
    type_text "$esc]11;rgb:00"
    type_text "00/0000/0000$esc"
    type_text '\'
    type_text "$esc]10;rgb:ffff/ffff/ffff"
    type_text "$(printf '\007')"
    assert_nothing_launched "$term"
    assert_hotkey_launches 3
    rm -f "$zx_cwd/go.bat"
done
printf 'ok\n'
