#!/bin/sh
# ZENTRAVOX_PALETTE=high-contrast (set in the kiosk's drop-in) draws bright white on black with
# the focus black on yellow, on every screen of a short visit, and no cell in the framework's
# error colours (a palette entry it lacks); any other value keeps the standard colours, and
# NO_COLOR, which asks for none, comes first.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20

# Prints, for the screen as it is: the colours (fg/bg) of the cell where the text $1 begins, of
# the cell where $2 begins, and "error-colours" if any cell shows white on bright red.
colours_of() {
    zx_tmux capture-pane -p -e -N -t "$zx_session" > "$zx_work/cells.ansi"
    python3 - "$zx_source/tests/reference" "$zx_work/cells.ansi" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import screencells
rows = screencells.parse_screen(screencells.read(sys.argv[2]))
def cell_at(text):
    for row in rows:
        line = "".join(c["char"] or "" for c in row)
        if text in line:
            c = row[line.index(text)]
            return "%s/%s%s" % (c["fg"], c["bg"], "/" + c["attrs"] if c["attrs"] else "")
    return "missing"
error = any(c["fg"] == "15" and c["bg"] == "9" for row in rows for c in row)
print(cell_at(sys.argv[3]), cell_at(sys.argv[4]), "error-colours" if error else "")
PY
}

# Add and Cancel (past their hotkeys) look unlike: one of them has the focus.
add_button_stands_out() { [ "$(colours_of 'dd' 'ancel')" != "$(colours_of 'ancel' 'dd')" ]; }

# Runs a visit with ZENTRAVOX_PALETTE=$1 (and NO_COLOR=$2) and prints what colours_of saw in the
# launcher (the focused entry, another one) and in the manager (the focused button, another).
visit() {
    zx_tmux kill-server >/dev/null 2>&1 || true
    ZENTRAVOX_PALETTE=$1 NO_COLOR=$2
    export ZENTRAVOX_PALETTE NO_COLOR
    start_program
    wait_for_text '0) Program 0' 'j) Program 19' 'Alt-X Exit'
    colours_of 'Program 0' 'Program 1 '
    send_keys M-e
    wait_for_text 'Configuration Manager' 'Save & Close' 'Cancel'
    send_keys Tab
    wait_until "Tab did not reach the Add button" add_button_stands_out
    colours_of 'dd' 'ancel'
    send_keys Escape
    wait_for_text_gone 'Configuration Manager'
    send_keys M-x
    assert_exit_status 0
}

standard=$(visit '' '')
high=$(visit high-contrast '')
expected_high='0/11 15/0 
0/11 0/7 '
[ "$high" = "$expected_high" ] || fail "high contrast: seen '$high', expected '$expected_high'"
[ "$high" != "$standard" ] || fail "high contrast looks like the standard colours"
other=$(visit 'high contrast please' '')
[ "$other" = "$standard" ] || fail "an unknown palette name changed the colours: '$other'"
none=$(visit high-contrast 1)
case $none in *[0-9]/[0-9]*) fail "NO_COLOR with high contrast still shows colours: '$none'" ;; esac
printf 'ok\n'
