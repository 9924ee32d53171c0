#!/bin/sh
# The Help menu's two windows in a real terminal: the changelog shows CHANGE.log (CR LF line
# ends, a tilde shown as itself) and scrolls sideways; the About box shows the version and closes
# with Enter; Alt-X then ends the program with status 0.
. "$(dirname "$0")/lib.sh"

long_line=$(printf 'L%.0s' $(seq 1 80))TAIL-OF-THE-LONG-LINE
printf '%s\r\n' 'Release ~1~ notes' "$long_line" 'last line' > "$zx_cwd/CHANGE.log"

start_program
wait_for_text '<empty>'
send_keys Escape
wait_for_text_gone '<empty>'
send_keys M-h c
wait_for_text 'Release ~1~ notes' 'last line'
send_keys End
wait_for_text 'TAIL-OF-THE-LONG-LINE'
send_keys Escape
wait_for_text_gone 'Changelog'

send_keys M-h a
wait_for_text 'Version 0.0.1' 'support@zentravox.example.org'
send_keys Enter
wait_for_text_gone 'Version 0.0.1'

send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
