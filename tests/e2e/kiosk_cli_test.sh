#!/bin/sh
# The kiosk loop's command line, GNU style: --help and --version on standard output with status
# 0 (before anything else is looked at, so also where no launcher is found), and a wrong
# command line said on standard error with status 2, nothing started.
#   sh kiosk_cli_test.sh <path-to-zentravox> <source-dir>
set -eu
kiosk=$(cd "$2/scripts" && pwd)/kiosk.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-kiosk-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# Runs the loop with the arguments, no launcher to be found; $work/out, $work/err, $status.
run() {
    status=0
    (cd "$work" && env ZENTRAVOX="${ZENTRAVOX:-$work/no-such-launcher}" PATH=/usr/bin:/bin sh "$kiosk" "$@" \
        > "$work/out" 2> "$work/err" < /dev/null) || status=$?
}

run --help
[ "$status" = 0 ] || fail "--help: status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "--help wrote to standard error: $(cat "$work/err")"
head -n 1 "$work/out" | grep -q '^Usage: kiosk.sh \[OPTION\]\.\.\. \[DIRECTORY\]$' ||
    fail "--help does not begin with the usage line: $(head -n 1 "$work/out")"
for text in --idle-timeout=SECONDS --sandbox --sandbox-writable=DIR --sandbox-device=DEVICE --help --version 'journalctl -t zentravox-kiosk'; do
    grep -qF -- "$text" "$work/out" || fail "--help does not mention $text"
done

run --version
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "--version: status $status: $(cat "$work/err")"
grep -qx 'kiosk.sh (Zentravox Launcher) .*' "$work/out" || fail "--version says: $(cat "$work/out")"

# Each wrong command line: the message it must give.
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    run $args
    [ "$status" = 2 ] || fail "$args: status $status, expected 2"
    grep -qF -- "$message" "$work/err" || fail "$args: standard error says: $(cat "$work/err")"
    grep -qF -- "Try 'kiosk.sh --help'" "$work/err" || fail "$args: no pointer to --help"
    [ ! -s "$work/out" ] || fail "$args wrote to standard output"
done <<'CASES'
--bogus|unrecognized option '--bogus'
-x|unrecognized option '-x'
one two|extra operand 'two'
--idle-timeout=soon|invalid idle timeout 'soon'
--idle-timeout=-5|invalid idle timeout '-5'
--idle-timeout|option '--idle-timeout' requires an argument
--sandbox-writable=documents|'documents' is not an absolute path
--sandbox-device=|'' is not an absolute path
CASES

# Right command lines with something missing: status 1. A directory that begins with a dash
# comes after --.
ln -s "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" "$work/zentravox"
while IFS='|' read -r launcher args message; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    ZENTRAVOX=$launcher run $args
    [ "$status" = 1 ] && grep -qF -- "$message" "$work/err" ||
        fail "$args: status $status: $(cat "$work/err")"
done <<CASES
$work/no-such-launcher|.|the launcher $work/no-such-launcher cannot be run
$work/zentravox|-- -dir|cannot change to the catalogue directory -dir
$work/zentravox|--sandbox-writable=$work/no-such-directory .|$work/no-such-directory does not exist
CASES
printf 'ok\n'
