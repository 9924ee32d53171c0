#!/bin/sh
# Takes the README's pictures from a real terminal: the launcher on the demo catalogue in an
# 80 x 25 tmux pane, in the standard colours, with ZENTRAVOX_PALETTE=high-contrast and with
# NO_COLOR=1, each capture drawn as an SVG picture in doc/.
#   sh doc/screenshots.sh <path-to-zentravox>
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
doc=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'tmux -L zx-shots kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$doc/../demo/launcher.cfg" "$doc/../demo/CHANGE.log" "$work/"
shoot() {
    tmux -L zx-shots kill-server 2>/dev/null || true
    tmux -L zx-shots -f /dev/null new-session -d -x 80 -y 25 \
        "cd '$work' && TERM=tmux-256color LC_ALL=C.UTF-8 $2 '$program'"
    tries=0
    until tmux -L zx-shots capture-pane -p | grep -qF 'Alt-X Exit' &&
        tmux -L zx-shots capture-pane -p | grep -qF 'Your Account'; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "the launcher did not show" >&2; exit 1; }
        sleep 0.1
    done
    tmux -L zx-shots send-keys Down
    sleep 0.5
    tmux -L zx-shots capture-pane -p -e -N > "$work/$1.ansi"
    python3 "$doc/ansi2svg.py" "$work/$1.ansi" "$doc/$1.svg"
}
shoot launcher-standard ''
shoot launcher-high-contrast 'ZENTRAVOX_PALETTE=high-contrast'
shoot launcher-no-color 'NO_COLOR=1'
