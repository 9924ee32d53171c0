#!/bin/sh
# A screen reader follows the terminal's cursor, shown or hidden: after every step of a visit
# (launcher, menus, manager, editor, message boxes, password dialog, changelog, About) the cursor
# must stand on the first cell of what has the focus, and that cell must be drawn as the focus.
# The visit runs twice: in colour and with NO_COLOR set.
. "$(dirname "$0")/lib.sh"

passwd=$(dirname "$zx_program")/zentravox-passwd
[ -x "$passwd" ] || fail "zentravox-passwd is not built beside the launcher: $passwd"

esc=$(printf '\033')

cursor_position() { zx_tmux display -p -t "$zx_session" '#{cursor_x} #{cursor_y}'; }

# Runs cursorcell.py (text or focus) on the screen as it is, at the cursor.
at_cursor() {
    set -- "$1" $(cursor_position)
    zx_tmux capture-pane -p -e -N -t "$zx_session" > "$zx_work/cells.ansi"
    python3 "$zx_source/tests/e2e/cursorcell.py" "$1" "$zx_work/cells.ansi" "$2" "$3"
}

text_at_cursor() { at_cursor text; }

# The text of the screen from the cursor on begins with the text.
cursor_on_text() {
    zx_found=$(text_at_cursor) || return 1
    case $zx_found in "$1"*) return 0 ;; *) return 1 ;; esac
}

# Waits for the texts, then checks that the cursor is on the first one, and (with "focus" as $1)
# that it is drawn as the focus.
expect_cursor_on() {
    zx_kind=$1
    shift
    wait_for_text "$@"
    wait_until "the cursor is not on '$1' but at $(cursor_position): $(text_at_cursor)" \
        cursor_on_text "$1"
    if [ "$zx_kind" = focus ]; then
        at_cursor focus || fail "the cursor is on '$1', which is not drawn as the focus"
    fi
}

# The cursor is on the row that shows the text, at or after the text's first cell (an input
# line's cursor is where typing goes); an empty text: the row has nothing before the cursor
# but the line's frame and blanks.
cursor_in_line() {
    set -- "$1" $(cursor_position)
    zx_tmux capture-pane -p -e -N -t "$zx_session" > "$zx_work/cells.ansi"
    zx_row=$(python3 "$zx_source/tests/e2e/cursorcell.py" text "$zx_work/cells.ansi" 0 "$3")
    zx_before=$(printf '%s' "$zx_row" | LC_ALL=C.UTF-8 python3 -c \
        'import sys; print(sys.stdin.read()[:int(sys.argv[1])])' "$2")
    case $zx_before in *"$1"*) return 0 ;; *) return 1 ;; esac
}

expect_cursor_in_line() {
    wait_until "the cursor is not in the line of '$1' but at $(cursor_position)" cursor_in_line "$1"
}

cursor_shown() { [ "$(zx_tmux display -p -t "$zx_session" '#{cursor_flag}')" = "$1" ]; }

write_numbered_catalogue 40
printf '%s\r\n' 'Release notes' 'second line' > "$zx_cwd/CHANGE.log"

visit() {
    start_program
    # The launcher: keys, pages, a reload of the catalogue.
    expect_cursor_on focus 'Program 0' '0) Program 0'
    cursor_shown 0 || fail "the cursor shows though nobody asked for it"
    send_keys Down
    expect_cursor_on focus 'Program 1'
    send_keys Right
    expect_cursor_on focus 'Program 20'
    send_keys PgDn
    expect_cursor_on focus 'Program 39'
    send_keys Home
    expect_cursor_on focus 'Program 19'
    send_keys C-PgUp
    expect_cursor_on focus 'Program 0'
    printf 'Fresh entry|fresh.exe|\r\n' >> "$zx_cwd/launcher.cfg"
    send_keys C-PgDn
    expect_cursor_on focus 'Fresh entry'
    send_keys Up
    expect_cursor_on focus 'Program 39'
    # A click (an SGR mouse report, as tmux sends it) on the entry in row 7, column 6 (from 1).
    type_text "$esc[<0;6;7M$esc[<0;6;7m"
    expect_cursor_on focus 'Program 22'
    # The menus, from the desktop that Esc leaves.
    send_keys Escape
    wait_until "Esc did not close the launcher" launcher_closed
    send_keys M-h
    expect_cursor_on focus 'Changelog'
    send_keys Down
    expect_cursor_on focus 'About'
    send_keys a
    # The About box and the changelog: their first line.
    expect_cursor_on focus 'OK' 'Version'
    send_keys Enter
    wait_for_text_gone 'Version'
    send_keys M-h c
    expect_cursor_on plain 'Release notes' 'second line'
    send_keys Escape
    wait_for_text_gone 'Release notes'
    # The manager, its editor and a confirmation.
    send_keys M-e
    expect_cursor_on focus 'Program 0' 'Configuration Manager'
    send_keys Down Down
    expect_cursor_on focus 'Program 2'
    send_keys Tab
    expect_cursor_on focus 'Add'
    send_keys Tab
    expect_cursor_on focus 'Edit'
    send_keys Enter
    expect_cursor_on focus 'Cancel' 'Edit Program' 'Program 2'
    # An input line keeps its cursor where typing goes: on its row, after its text.
    send_keys Tab
    expect_cursor_in_line 'Program 2'
    send_keys Tab
    expect_cursor_in_line 'run-2'
    send_keys Escape
    wait_for_text_gone 'Edit Program'
    expect_cursor_on focus 'Edit' 'Configuration Manager'
    send_keys Tab
    expect_cursor_on focus 'Delete'
    send_keys Enter
    expect_cursor_on focus 'Yes' 'Delete'
    send_keys Escape
    expect_cursor_on focus 'Delete' 'Configuration Manager'
    send_keys Escape
    wait_for_text_gone 'Configuration Manager'
    send_keys M-x
    assert_exit_status 0

    # The password dialog and the message after a wrong password.
    cp "$zx_work/launcher.pwd" "$zx_cwd/launcher.pwd"
    start_program
    expect_cursor_on focus 'Program 0' '0) Program 0'
    send_keys M-e
    wait_for_text 'Staff Password'
    expect_cursor_in_line ''
    type_text 'nope'
    wait_for_text '****'
    send_keys Enter
    expect_cursor_on focus 'OK' 'Wrong password.'
    send_keys Enter
    expect_cursor_on focus 'Program 0' '0) Program 0'
    send_keys M-x
    assert_exit_status 0
    rm -f "$zx_cwd/launcher.pwd"
}

# A staff password, set once with the program that sets it.
start_executable "$passwd"
wait_for_text 'New staff password:'
type_text 'Desk 42'
send_keys Enter
wait_for_text 'Repeat the new staff password:'
type_text 'Desk 42'
send_keys Enter
wait_for_text 'Staff password set.'
wait_exit
mv "$zx_cwd/launcher.pwd" "$zx_work/launcher.pwd"

visit
# A new server, so that the program's panes get NO_COLOR from its environment.
zx_tmux kill-server >/dev/null 2>&1 || true
NO_COLOR=1
export NO_COLOR
write_numbered_catalogue 40
visit

# Hidden unless asked for (as the visits checked): then shown where it stands, in the list as
# on a button.
zx_tmux kill-server >/dev/null 2>&1 || true
TVISION_SHOW_CURSOR=1
export TVISION_SHOW_CURSOR
start_program
expect_cursor_on focus 'Program 0' '0) Program 0'
wait_until "the cursor asked for does not show" cursor_shown 1
send_keys M-e
expect_cursor_on focus 'Program 0' 'Configuration Manager'
send_keys Tab
expect_cursor_on focus 'Add'
cursor_shown 1 || fail "the cursor asked for does not show on a button"
send_keys Escape
wait_for_text_gone 'Configuration Manager'
send_keys M-x
assert_exit_status 0
printf 'ok\n'
