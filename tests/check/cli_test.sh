#!/bin/sh
# zentravox-check as staff and deployment tools run it: its exit status (0 clean, 1 warnings,
# 2 unreadable or wrong arguments), one "file:line: message" line per kind of finding,
# ./launcher.cfg by default, --base, --help and --version, and no raw control byte on the
# terminal.
#   sh cli_test.sh <path-to-zentravox-check>
set -eu
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export LC_ALL=C.UTF-8

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# Runs the check with the arguments; its status goes to $status, its output to out and err.
run_check() {
    status=0
    "$check" "$@" > out 2> err || status=$?
}

expect_output() {
    printf '%s\n' "$@" > expected
    cmp -s out expected || fail "expected: $(cat expected)
got: $(cat out)"
}

printf '# header\r\nDate|date|\r\n' > launcher.cfg
run_check
[ "$status" = 0 ] || fail "a clean catalogue gave status $status"
[ ! -s out ] && [ ! -s err ] || fail "a clean catalogue gave output: $(cat out err)"

printf 'Date|date|\r\nbroken line\r\nDate|no-such-program-here|\r\n' > other.cfg
run_check other.cfg
[ "$status" = 1 ] || fail "warnings gave status $status"
expect_output 'other.cfg:2: skipped: fewer than two "|"' \
    'other.cfg:3: the command'\''s program "no-such-program-here" is not on the PATH' \
    'other.cfg:3: the name "Date" is also the name of the entry on line 1'

# A kiosk that would show only "<empty>" is worth a warning.
printf '# header\r\n\r\n' > empty.cfg
run_check empty.cfg
[ "$status" = 1 ] || fail "an empty catalogue gave status $status"
expect_output 'empty.cfg: no entries: the launcher shows only "<empty>"'

# Thousands of like findings are told once per kind.
awk 'BEGIN { for (i = 1; i <= 20485; i++) printf "Program %d|date|\r\n", i }' > big.cfg
run_check big.cfg
[ "$status" = 1 ] || fail "a catalogue beyond its limit gave status $status"
expect_output 'big.cfg:37: entry 37 has no hotkey (only the first 36 have one): it starts only with the arrow keys and Enter (and 20443 more like it, on lines 38, 39, 40, 41, 42, ...)' \
    'big.cfg:20481: not loaded: the catalogue holds at most 20480 entries (and 4 more like it, on lines 20482, 20483, 20484, 20485)'

# Control bytes of the catalogue reach the terminal escaped, and so do bytes that are not
# UTF-8 (with a warning of their own in a UTF-8 locale); a byte-order mark is told.
printf '\357\273\277# header\r\n\033]0;x\007|date|\r\nCaf\351|date|\033[2J\r\n' > bytes.cfg
run_check bytes.cfg
[ "$status" = 1 ] || fail "control bytes gave status $status"
LC_ALL=C tr -d '\n\040-\176' < out > raw
[ ! -s raw ] || fail "bytes went out raw: $(od -c raw)"
expect_output 'bytes.cfg:1: begins with a byte-order mark, which the launcher takes for part of the line: a comment there is none, and an entry'\''s name begins with it' \
    'bytes.cfg:1: skipped: fewer than two "|"' \
    'bytes.cfg:3: bytes that are not UTF-8 in the name: the launcher shows each as a character of code page 437' \
    'bytes.cfg:3: the working directory "\x1B[2J" does not exist'
LC_ALL=C run_check bytes.cfg
grep -q 'Caf' out && fail "a byte that is not UTF-8 got a warning in the C locale"
grep -q '^bytes.cfg:1: ' out || fail "the byte-order mark went untold in the C locale"

# Findings told together name each line's own field, and a line once, however many pieces
# of a long line repeat the finding.
pad=$(awk 'BEGIN { while (n++ < 1015) printf "n" }')
printf 'A\351|date|\r\nB|date \351|\r\nC|date|\351\r\nD\351|date|\r\n' > fields.cfg
printf 'E\351%s|date|F\351%s|date|G\351|date|\r\n' "$pad" "$pad" >> fields.cfg
run_check fields.cfg
expect_output 'fields.cfg:1: bytes that are not UTF-8 in the name: the launcher shows each as a character of code page 437 (and 2 more like it, on lines 4, 5)' \
    'fields.cfg:2: bytes that are not UTF-8 in the command: the launcher shows each as a character of code page 437' \
    'fields.cfg:3: bytes that are not UTF-8 in the path: the launcher shows each as a character of code page 437' \
    'fields.cfg:3: the working directory "\xE9" does not exist' \
    'fields.cfg:5: longer than 1023 characters: the launcher reads it in pieces, each taken as a line of its own'

# A deployment step checks a temporary copy against the directory the kiosk will run in.
mkdir -p kiosk/games staging
cp launcher.cfg staging/
printf 'Game|date|games\r\n' > staging/launcher.cfg
run_check staging/launcher.cfg
[ "$status" = 1 ] || fail "a directory missing beside the copy gave status $status"
run_check --base kiosk staging/launcher.cfg
[ "$status" = 0 ] || fail "--base DIR gave status $status: $(cat out err)"
run_check staging/launcher.cfg --base=kiosk
[ "$status" = 0 ] || fail "--base=DIR after the file gave status $status: $(cat out err)"
run_check --base no-such-dir staging/launcher.cfg
[ "$status" = 2 ] && grep -q 'no-such-dir' err || fail "a missing base gave status $status"
run_check staging/launcher.cfg --base
[ "$status" = 2 ] && grep -q -- '--base' err || fail "--base without a directory gave $status"

run_check missing.cfg
[ "$status" = 2 ] || fail "a missing file gave status $status"
grep -q 'cannot read missing.cfg' err || fail "no reason for a missing file: $(cat err)"

run_check one two
[ "$status" = 2 ] || fail "two arguments gave status $status"
run_check --bogus
[ "$status" = 2 ] && grep -q 'unknown option --bogus' err && grep -q -- '--help' err ||
    fail "an unknown option gave status $status: $(cat err)"
run_check -- -dash.cfg
[ "$status" = 2 ] && grep -q 'cannot read -dash.cfg' err || fail "-- did not end the options"

# A launcher.pwd beside the catalogue that other users may read is warned of, with the fix (its
# contents are not read); one of its owner's alone is not. The mode is all that counts, so root
# sees what any user would.
mkdir desk
printf 'Date|date|\r\n' > desk/launcher.cfg
printf 'not read\r\n' > desk/launcher.pwd
exposed_warning() {
    printf '%s: other users may read it (mode %s), and with it guess at the staff password offline, at full speed and without the launcher'\''s delay after wrong passwords; make it its owner'\''s alone: chmod 600 %s' "$1" "$2" "$1"
}
for mode in 600 400 200 000; do
    chmod "$mode" desk/launcher.pwd
    run_check desk/launcher.cfg
    [ "$status" = 0 ] && [ ! -s out ] || fail "launcher.pwd of mode $mode gave status $status: $(cat out)"
done
for mode in 644 640 604 444 0640; do
    chmod "$mode" desk/launcher.pwd
    run_check desk/launcher.cfg
    [ "$status" = 1 ] || fail "launcher.pwd of mode $mode gave status $status"
    expect_output "$(exposed_warning desk/launcher.pwd "$(printf '%04o' "0$mode")")"
done
cd desk
run_check
[ "$status" = 1 ] || fail "./launcher.pwd of mode 0640 gave status $status"
expect_output "$(exposed_warning launcher.pwd 0640)"
cd ..
printf 'Date|date|\r\nbroken line\r\n' > desk/broken.cfg
run_check desk/broken.cfg
[ "$status" = 1 ] || fail "a finding and an exposed launcher.pwd gave status $status"
expect_output 'desk/broken.cfg:2: skipped: fewer than two "|"' \
    "$(exposed_warning desk/launcher.pwd 0640)"
rm -r desk

run_check --help
[ "$status" = 0 ] && [ ! -s err ] || fail "--help gave status $status"
head -n 1 out | grep -q '^Usage: zentravox-check \[--base DIR\] \[FILE\]$' || fail "--help: $(cat out)"
for option in --base --help --version; do
    grep -q -- "^ *$option" out || fail "--help does not tell $option"
done
run_check --version
[ "$status" = 0 ] && [ ! -s err ] || fail "--version gave status $status"
head -n 1 out | grep -Eq '^zentravox-check [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version: $(cat out)"
printf 'ok\n'
