#!/bin/sh
# Writes the command blocks of a Markdown file that stand between two marks, each block to a
# script of its own: DIR/1.sh, DIR/2.sh, ... in the order of the file, and prints their number.
#   sh scripts/readme-blocks.sh MARK FILE DIR
# A block is marked by the lines "<!-- MARK -->" before it and "<!-- /MARK -->" after it; its
# commands are its lines indented by four spaces, as Markdown shows them, without the indent.
# The README marks with "runnable" the blocks that run as written on the minimal machine they
# describe (scripts/fresh-machine-check.sh runs them there), and with "kiosk-setup" the console
# kiosk's set-up (tests/boot runs it).
set -eu
[ $# -eq 3 ] || { echo "usage: sh scripts/readme-blocks.sh MARK FILE DIR" >&2; exit 2; }
mark=$1 file=$2 dir=$3
[ -f "$file" ] || { echo "readme-blocks: no file $file" >&2; exit 2; }
mkdir -p "$dir"
awk -v mark="$mark" -v dir="$dir" '
    $0 == "<!-- " mark " -->" {
        if (inside) { print "readme-blocks: line " NR ": a block marked " mark " is not closed" > "/dev/stderr"; failed = 1; exit 3 }
        inside = 1; ++blocks; out = dir "/" blocks ".sh"; printf "" > out; next }
    $0 == "<!-- /" mark " -->" {
        if (!inside) { print "readme-blocks: line " NR ": an end mark with no block" > "/dev/stderr"; failed = 1; exit 3 }
        inside = 0; close(out); next }
    inside && /^    / { print substr($0, 5) > out }
    END {
        if (failed) exit 3
        if (inside) { print "readme-blocks: the last block marked " mark " is not closed" > "/dev/stderr"; exit 3 }
        print blocks + 0 }' "$file"
