#!/bin/sh
# Without a UTF-8 locale the launcher writes nothing but ASCII: on a vt100 the frames are drawn
# through its line-drawing set (shifted in and out), and on a terminal that has none, with ASCII
# lines and corners. A catalogue name in UTF-8 shows as ASCII stand-ins there.
. "$(dirname "$0")/lib.sh"

printf 'Program 0|run-0|\r\nCaf\303\251 Ol\303\251|run-1|\r\n' > "$zx_cwd/launcher.cfg"

# A vt100 without the line-drawing set, for the second run.
infocmp -x vt100 | sed -e 's/\(acsc\|smacs\|rmacs\|enacs\)=[^,]*,//g' -e 's/^vt100|/vt100-plain|/' \
    > "$zx_work/plain.src"
mkdir "$zx_work/terminfo"
tic -x -o "$zx_work/terminfo" "$zx_work/plain.src" 2>/dev/null ||
    fail "tic could not compile the terminal description without a line-drawing set"

# Runs the launcher on the terminal type in the locale (C unless given), with everything it
# writes kept in $zx_work/bytes, until Alt-X ends it. The launcher waits for the file go, made once the pane's
# output is piped, so that none of its bytes is missed.
run_plain() {
    rm -f "$zx_work/bytes" "$zx_work/go"
    start_executable "$(command -v sh)" -c \
        'while [ ! -e "$1/go" ]; do sleep 0.05; done; exec env LC_ALL="$4" LANG="$4" LC_CTYPE="$4" TERMINFO="$1/terminfo" TERM="$2" "$3"' \
        sh "$zx_work" "$1" "$zx_program" "${2:-C}"
    zx_tmux pipe-pane -o -t "$zx_session" "cat >> '$zx_work/bytes'"
    : > "$zx_work/go"
    wait_for_text '0) Program 0' '1) Caf' 'Alt-X'
    first_row=$(capture_screen | sed -n 2p)
    launcher_row=$(capture_screen | sed -n 5p)
    send_keys M-x
    wait_exit
    assert_exit_status 0
}

count_bytes() { LC_ALL=C tr -dc "$1" < "$zx_work/bytes" | wc -c; }

run_plain vt100
[ "$(count_bytes '\200-\377')" -eq 0 ] || fail "vt100 in the C locale got $(count_bytes '\200-\377') bytes above ASCII"
[ "$(count_bytes '\016')" -gt 0 ] && [ "$(count_bytes '\017')" -gt 0 ] ||
    fail "vt100's frames were not drawn through its line-drawing set (SO and SI)"
# The pane keeps a character of the line-drawing set as the letter it was sent as.
case $first_row in
lq*' Zentravox Launcher '*qk) ;;
*) fail "the launcher's frame is not drawn with the line-drawing set: $first_row" ;;
esac
case $launcher_row in
*'1) Cafe Ole'*) ;;
*) fail "the accented name has no ASCII stand-in: $launcher_row" ;;
esac

run_plain vt100-plain
[ "$(count_bytes '\200-\377')" -eq 0 ] || fail "a plain terminal got bytes above ASCII"
[ "$(count_bytes '\016')" -eq 0 ] || fail "a terminal without a line-drawing set was sent SO"
case $first_row in
'+=[#]='*' Zentravox Launcher '*'=+') ;;
*) fail "the frame on a terminal without line drawing is not ASCII: $first_row" ;;
esac
# A UTF-8 locale that the system lacks still says that the terminal takes UTF-8.
run_plain vt100 xx_XX.UTF-8
[ "$(count_bytes '\200-\377')" -gt 0 ] || fail "a UTF-8 locale the system lacks got ASCII alone"
case $launcher_row in
*'1) Café Olé'*) ;;
*) fail "the accented name is not shown in UTF-8: $launcher_row" ;;
esac
printf 'ok\n'
