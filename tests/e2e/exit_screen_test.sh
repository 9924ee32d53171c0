#!/bin/sh
# The program leaves a clean screen on every terminal type it supports, after Alt-X and after a
# launch, so that what runs next starts on an empty screen: on the Linux console (no alternate
# screen) as on xterm, screen and tmux; and bracketed paste is off again.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|run-alpha|' 'Beta|run-beta|' > "$zx_cwd/launcher.cfg"

assert_screen_blank() {
    if capture_screen | grep -q '[^ ]'; then
        fail "$1: the screen is not blank after the program ended"
    fi
}

for term in linux xterm-256color screen tmux-256color; do
    infocmp "$term" >/dev/null 2>&1 || fail "the terminal type $term is not installed"
    for way in M-x 1; do
        ZX_TERM=$term start_program
        wait_for_text '1) Beta'
        send_keys "$way"
        assert_exit_status 0
        assert_terminal_restored
        assert_screen_blank "$term, $way"
    done
    # Bracketed paste is off again: a paste reaches the shell's terminal without its brackets.
    zx_tmux set-buffer -b zx pasted
    zx_tmux paste-buffer -p -d -b zx -t "$zx_session"
    wait_for_text pasted
    if capture_screen | grep -qF '[200~'; then
        fail "$term: bracketed paste is still on after the program ended"
    fi
done
printf 'ok\n'
