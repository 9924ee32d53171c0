#!/bin/sh
# NO_COLOR (any non-empty value) asks for no colours: the launcher then draws with bold and
# reverse video alone, in the monochrome palette, and its highlighted entry still stands out
# from the others. Empty, it asks for nothing: the colours are as always.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20

# Prints the looks of the screen: "colours" when any cell has a colour, then the attributes of
# the cells where the names of entries 0 and 1 begin (focused and not).
looks() {
    zx_tmux capture-pane -p -e -N -t "$zx_session" > "$zx_work/cells.ansi"
    python3 - "$zx_source/tests/reference" "$zx_work/cells.ansi" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import screencells
rows = screencells.parse_screen(screencells.read(sys.argv[2]))
coloured = any(c["fg"] != "default" or c["bg"] != "default" for row in rows for c in row)
def name_cell(text):
    for row in rows:
        line = "".join(c["char"] or "" for c in row)
        if text in line:
            return row[line.index(text)]
    return {"fg": "?", "bg": "?", "attrs": "?"}
focused, other = name_cell("Program 0"), name_cell("Program 1 ")
print("colours" if coloured else "no-colours")
print("focus-apart" if (focused["fg"], focused["bg"], focused["attrs"]) != (other["fg"], other["bg"], other["attrs"]) else "focus-alike")
print("plain-focus" if focused["attrs"] in ("reverse", "bold", "bold,reverse") else "coloured-focus")
PY
}

# Runs the launcher with NO_COLOR as given ($1, "unset" for none) and checks its looks ($2).
check_looks() {
    zx_tmux kill-server >/dev/null 2>&1 || true
    if [ "$1" = unset ]; then unset NO_COLOR; else NO_COLOR=$1; export NO_COLOR; fi
    start_program
    wait_for_text '0) Program 0' 'j) Program 19' 'Alt-X Exit'
    zx_seen=$(looks | tr '\n' ' ')
    [ "$zx_seen" = "$2 " ] || fail "NO_COLOR '$1': the screen looks '$zx_seen', not '$2'"
    send_keys M-x
    assert_exit_status 0
}

check_looks 1 'no-colours focus-apart plain-focus'
check_looks yes 'no-colours focus-apart plain-focus'
check_looks '' 'colours focus-apart coloured-focus'
check_looks unset 'colours focus-apart coloured-focus'
printf 'ok\n'
