#!/bin/sh
# Installs the Debian packages that the named purposes need and the machine lacks:
#   sh scripts/install-packages.sh PURPOSE...
# Each purpose is a list in scripts/packages/PURPOSE.txt (run, test, bench, ...), one package a
# line, "#" starting a comment. Nothing is done when every package is installed; otherwise the
# missing ones are named and installed with apt-get, through sudo when not run as root. Where
# that cannot be done (no apt, no root and no sudo, or apt-get fails) it says what is missing and
# the command that installs it, and ends with status 1.
set -eu
lists=$(cd "$(dirname "$0")/packages" && pwd)

[ $# -gt 0 ] || { echo "usage: sh scripts/install-packages.sh PURPOSE..." >&2; exit 2; }

purposes="$*"
wanted=
for purpose in "$@"; do
    [ -f "$lists/$purpose.txt" ] || { echo "install-packages: no package list $lists/$purpose.txt" >&2; exit 2; }
    wanted="$wanted $(sed 's/#.*//' "$lists/$purpose.txt")"
done

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

give_up() {
    printf 'install-packages: %s\n' "$1" >&2
    printf 'missing for %s:%s\n' "$purposes" "$missing" >&2
    printf 'install them with: sudo apt-get install%s\n' "$missing" >&2
    exit 1
}

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    missing=$(printf ' %s' $wanted)
    give_up "this machine has no apt: install these Debian packages with its own package manager"
fi
missing=
for package in $wanted; do
    case "$missing " in *" $package "*) continue ;; esac
    is_installed "$package" || missing="$missing $package"
done
[ -n "$missing" ] || exit 0
as_root=
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || give_up "not root, and sudo is not installed"
    as_root=sudo
fi

echo "install-packages: installing for $purposes:$missing"
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing ||
    give_up "apt-get failed (see above)"
