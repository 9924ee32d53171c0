#!/bin/sh
# A double click in a real terminal (SGR mouse reports, as tmux and xterm send them) highlights
# an entry and does nothing more: the launcher launches nothing, and the configuration manager
# opens no editor.
. "$(dirname "$0")/lib.sh"

esc=$(printf '\033')
# Two presses and releases of the left button at column $1, row $2 (counted from 1), sent at
# once, so that the second press comes well within the double-click interval.
double_click() {
    type_text "$esc[<0;$1;$2M$esc[<0;$1;$2m$esc[<0;$1;$2M$esc[<0;$1;$2m"
}

write_numbered_catalogue 20
start_program
wait_for_text 'j) Program 19' 'Zentravox Launcher'
# The launcher's list begins on screen row 4, its items' texts in column 4.
double_click 6 7
assert_nothing_launched "a double click on entry 3 of the launcher"

# At the desktop, Alt-E opens the manager, whose list begins on row 6 and column 9. Had the
# double click opened an editor, Esc would close only that.
send_keys M-e
wait_for_text 'Configuration Manager' '0) Program 0'
double_click 11 7
send_keys Escape
wait_for_text_gone 'Configuration Manager'
screen_lacks 'Edit Program' || fail "the double click opened the editor"
send_keys M-x
assert_exit_status 0
[ ! -e "$zx_cwd/go.bat" ] || fail "launched: $(cat "$zx_cwd/go.bat")"
printf 'ok\n'
