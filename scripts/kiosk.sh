#!/bin/sh
# The kiosk loop for POSIX terminals: runs the launcher, carries out the program it chose, and
# starts the launcher again, until the launcher ends without a launch (Alt-X); the script then
# ends with the launcher's exit status.
#
#   sh kiosk.sh [catalogue-directory]
#
# The catalogue directory (the current one when none is given) holds launcher.cfg and
# CHANGE.log; the launcher runs there and leaves go.bat there. The launcher program is
# $ZENTRAVOX when set, otherwise "zentravox" next to this script, otherwise the one of the
# installation this copy belongs to (installed_launcher below), otherwise "zentravox" found in
# PATH.
#
# Whatever the visitor presses, the loop goes on: suspend (Ctrl-Z) is off while it runs, and an
# interrupt or quit (Ctrl-C, Ctrl-\) ends at most the program that was launched.
#
# go.bat is an MS-DOS batch file. Of its lines only two vary: "cd <path>" (7th line, present
# when the entry has a working directory) and the command (the line before the final
# "cd %_CD%"); the others save and restore the current directory, which a subshell does here.
# The command is run by sh as written; the path is one argument to cd and is never re-parsed.
set -u
unset CDPATH

program_name=$(basename "$0")
cr=$(printf '\r')
# The installation sets this in its copy; the copy in the source tree leaves it empty.
installed_launcher=''

fail() {
    printf '%s: %s\n' "$program_name" "$1" >&2
    exit 1
}

absolute_path() {
    case $1 in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}

find_launcher() {
    if [ -n "${ZENTRAVOX:-}" ]; then
        case $ZENTRAVOX in
            */*) absolute_path "$ZENTRAVOX" ;;
            *) command -v "$ZENTRAVOX" ;;
        esac
        return
    fi
    beside_script=$(dirname "$0")/zentravox
    if [ -x "$beside_script" ]; then
        absolute_path "$beside_script"
        return
    fi
    if [ -n "$installed_launcher" ] && [ -x "$installed_launcher" ]; then
        printf '%s\n' "$installed_launcher"
        return
    fi
    command -v zentravox
}

# Suspend off for as long as the loop runs, the terminal's own setting back when it ends. A
# launched program that turns suspend on again still cannot stop the loop: SIGTSTP is ignored
# here, and so in everything started from here.
keep_running_on_suspend() {
    trap '' TSTP
    [ -t 0 ] || return 0
    saved_terminal=$(stty -g) || return 0
    trap 'stty "$saved_terminal"' EXIT
    trap 'exit 129' HUP
    trap 'exit 143' TERM
    stty susp undef
}

# A caught signal (unlike an ignored one) is reset to its default action in a program the loop
# starts, so Ctrl-C and Ctrl-\ still end the launched program; here they only end the wait for it.
keep_running_on_interrupt() {
    trap : INT QUIT
}

# Line $1 of go.bat without its CR.
script_line() {
    line=$(sed -n "${1}p" go.bat)
    printf '%s\n' "${line%"$cr"}"
}

# Carries out go.bat: 9 lines with a directory change, 8 without one.
run_launch_script() {
    lines=$(($(wc -l < go.bat)))
    if { [ "$lines" != 8 ] && [ "$lines" != 9 ]; } || [ "$(script_line "$lines")" != 'cd %_CD%' ]; then
        printf '%s: go.bat is not a launch script; nothing run\n' "$program_name" >&2
        return
    fi
    launch_command=$(script_line $((lines - 1)))
    launch_path=.
    if [ "$lines" = 9 ]; then
        launch_path=$(script_line 7)
        launch_path=${launch_path#cd }
    fi
    (cd -- "$launch_path" && sh -c "$launch_command")
}

launcher=$(find_launcher) || fail "cannot find the launcher; set ZENTRAVOX to its path"
cd "${1:-.}" || fail "cannot change to the catalogue directory ${1:-.}"
keep_running_on_suspend
keep_running_on_interrupt

while :; do
    rm -f go.bat
    "$launcher"
    status=$?
    # Killed by an interrupt or quit (a Ctrl-C typed as it started, before it took the
    # terminal): the visitor gets the launcher again, not the end of the kiosk.
    case $status in 130 | 131) continue ;; esac
    if [ "$status" != 0 ] || [ ! -f go.bat ]; then
        exit "$status"
    fi
    run_launch_script
done
