#!/bin/sh
# scripts/readme-blocks.sh: the command blocks between a mark's two lines, each as a script of its
# own without Markdown's indent, nothing outside the marks, and an error for a mark left open.
# Then the README itself: it marks runnable blocks (scripts/fresh-machine-check.sh runs them as
# root on a minimal Debian) and the kiosk set-up (tests/boot runs it), each a valid script.
#   sh readme_blocks_test.sh <source-dir>
set -eu
source_dir=$1
extract=$source_dir/scripts/readme-blocks.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-readme-blocks-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# case LABEL MARKDOWN EXPECTED-STATUS EXPECTED-BLOCK...: the blocks as one string each, lines
# joined with "|".
case_of() {
    label=$1 markdown=$2 expected_status=$3
    shift 3
    rm -rf "$work/out" && printf '%s\n' "$markdown" | tr '|' '\n' > "$work/doc.md"
    status=0
    count=$(sh "$extract" runnable "$work/doc.md" "$work/out" 2> "$work/err") || status=$?
    [ "$status" = "$expected_status" ] || fail "$label: status $status ($(cat "$work/err"))"
    [ "$status" = 0 ] || return 0
    [ "$count" = $# ] || fail "$label: $count blocks, not $#"
    block=1
    for expected in "$@"; do
        printf '%s\n' "$expected" | tr '|' '\n' | cmp -s - "$work/out/$block.sh" ||
            fail "$label: block $block is: $(cat "$work/out/$block.sh")"
        block=$((block + 1))
    done
}

case_of "one block, its indent gone, its inner indent kept" \
    'text|<!-- runnable -->|    cmake -S . \|        -B build|<!-- /runnable -->|more text' 0 \
    'cmake -S . \|    -B build'
case_of "blocks in order, unmarked ones and text between left out" \
    '    echo unmarked|<!-- runnable -->|    echo one|<!-- /runnable -->||    echo two|<!-- runnable -->|    echo three|<!-- /runnable -->' 0 \
    'echo one' 'echo three'
case_of "another mark is not this one" \
    '<!-- kiosk-setup -->|    useradd kiosk|<!-- /kiosk-setup -->' 0
case_of "prose inside the marks is no command" \
    '<!-- runnable -->|As root:|    id -u|<!-- /runnable -->' 0 'id -u'
case_of "a mark left open" '<!-- runnable -->|    echo one' 3
case_of "a block opened inside another" '<!-- runnable -->|<!-- runnable -->|<!-- /runnable -->' 3
case_of "an end with no block" '    echo one|<!-- /runnable -->' 3

# The README's own marks.
for mark in runnable kiosk-setup; do
    count=$(sh "$extract" "$mark" "$source_dir/README.md" "$work/$mark") ||
        fail "README's $mark blocks cannot be extracted"
    [ "$count" -gt 0 ] || fail "README marks no block $mark"
    block=1
    while [ "$block" -le "$count" ]; do
        [ -s "$work/$mark/$block.sh" ] || fail "README's $mark block $block holds no command"
        sh -n "$work/$mark/$block.sh" || fail "README's $mark block $block is no valid script"
        block=$((block + 1))
    done
done
printf 'ok\n'
