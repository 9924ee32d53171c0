#!/bin/sh
# The manual pages as the build made them: groff and man find nothing to warn about, and each
# page has the sections a reader looks for.
#   sh manpages_test.sh <build-dir> <source-dir>
set -eu
build_dir=$1
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
command -v groff >/dev/null 2>&1 || { echo "groff is not installed"; exit 77; }

for page in zentravox zentravox-kiosk zentravox-passwd zentravox-check; do
    file=$build_dir/man/$page.1
    [ -f "$file" ] || fail "no manual page $file"
    warnings=$(LC_ALL=C.UTF-8 groff -ww -man -z "$file" 2>&1) || fail "groff failed on $page(1)"
    [ -z "$warnings" ] || fail "groff warns about $page(1): $warnings"
    if command -v man >/dev/null 2>&1; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null) ||
            fail "man failed on $page(1)"
        [ -z "$warnings" ] || fail "man warns about $page(1): $warnings"
    fi
    for section in NAME SYNOPSIS DESCRIPTION FILES 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
        grep -qx "\.SH \"*$section\"*" "$file" || fail "$page(1) has no section $section"
    done
    grep -q '@[A-Z_]*@' "$file" && fail "$page(1) has an unreplaced @...@ name"
    gzip -t "$file.gz" || fail "$page.1.gz is not a gzip file"
done
printf 'ok\n'
