#!/bin/sh
# zentravox-check as staff run it: its exit status (0 clean, 1 warnings, 2 unreadable or wrong
# arguments), one "file:line: message" line per finding, ./launcher.cfg by default.
#   sh cli_test.sh <path-to-zentravox-check>
set -eu
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# Runs the check with the arguments; its status goes to $status, its output to out and err.
run_check() {
    status=0
    "$check" "$@" > out 2> err || status=$?
}

printf '# header\r\nDate|date|\r\n' > launcher.cfg
run_check
[ "$status" = 0 ] || fail "a clean catalogue gave status $status"
[ ! -s out ] || fail "a clean catalogue gave output: $(cat out)"

printf 'Date|date|\r\nbroken line\r\nDate|no-such-program-here|\r\n' > other.cfg
run_check other.cfg
[ "$status" = 1 ] || fail "warnings gave status $status"
printf '%s\n' 'other.cfg:2: skipped: fewer than two "|"' \
    'other.cfg:3: the command'\''s program "no-such-program-here" is not on the PATH' \
    'other.cfg:3: the name "Date" is also the name of the entry on line 1' > expected
cmp -s out expected || fail "the findings were: $(cat out)"

run_check missing.cfg
[ "$status" = 2 ] || fail "a missing file gave status $status"
grep -q 'cannot read missing.cfg' err || fail "no reason for a missing file: $(cat err)"

run_check one two
[ "$status" = 2 ] || fail "two arguments gave status $status"
run_check --help
[ "$status" = 0 ] && grep -q 'Usage' out || fail "--help gave status $status"
printf 'ok\n'
