#!/bin/sh
# The kiosk loop for POSIX terminals: runs the launcher, carries out the program it chose, and
# starts the launcher again, until the launcher ends without a launch (Alt-X); the script then
# ends with the launcher's exit status.
#
#   sh kiosk.sh [catalogue-directory]
#
# The catalogue directory (the current one when none is given) holds launcher.cfg and
# CHANGE.log; the launcher runs there and leaves go.bat there. The launcher program is
# $ZENTRAVOX when set, otherwise "zentravox" next to this script, otherwise "zentravox" found
# in PATH.
#
# go.bat is an MS-DOS batch file. Of its lines only two vary: "cd <path>" (7th line, present
# when the entry has a working directory) and the command (the line before the final
# "cd %_CD%"); the others save and restore the current directory, which a subshell does here.
# The command is run by sh as written; the path is one argument to cd and is never re-parsed.
set -u
unset CDPATH

program_name=kiosk.sh
cr=$(printf '\r')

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
    command -v zentravox
}

# Line $1 of go.bat without its CR.
script_line() {
    line=$(sed -n "${1}p" go.bat)
    printf '%s\n' "${line%"$cr"}"
}

# Carries out go.bat: 9 lines with a directory change, 8 without one.
run_launch_script() {
    lines=$(awk 'END { print NR }' go.bat)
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

while :; do
    rm -f go.bat
    "$launcher"
    status=$?
    if [ "$status" != 0 ] || [ ! -f go.bat ]; then
        exit "$status"
    fi
    run_launch_script
done
