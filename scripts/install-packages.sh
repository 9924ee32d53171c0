#!/bin/sh
# Installs the Debian packages that the named purposes need and the machine lacks:
#   sh scripts/install-packages.sh PURPOSE...
# Each purpose is a list in scripts/packages/PURPOSE.txt (run, test, bench, ...), one package a
# line, "#" starting a comment. Nothing is done when every package is installed; otherwise the
# missing ones are named and installed with apt-get, through sudo when not run as root. Where
# that cannot be done (no apt, no root and no sudo, or apt-get fails) it says what is missing and
# the command that installs it, and ends with status 1.
# When another apt holds its lock (on a fresh machine the automatic upgrades often do), it says so
# and waits for it, at most ZX_APT_LOCK_WAIT seconds (default 600), trying again every 2 s.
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
    printf 'install them, as root, with: apt-get install%s\n' "$missing" >&2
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

lock_wait=${ZX_APT_LOCK_WAIT:-600}
case "$lock_wait" in ''|*[!0-9]*) echo "install-packages: ZX_APT_LOCK_WAIT is no number of seconds: $lock_wait" >&2; exit 2 ;; esac
apt_errors=$(mktemp "${TMPDIR:-/tmp}/zx-install-packages-XXXXXX")
trap 'rm -f "$apt_errors"' EXIT
waiting_since=

# apt_get ARGUMENTS...: apt-get, again every 2 s while another apt holds a lock it needs (apt's
# own DPkg::Lock::Timeout covers dpkg's lock only, not the package lists' that update takes, and
# waits without a word where no terminal is), until lock_wait seconds have gone by in all.
apt_get() {
    while :; do
        if $as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2> "$apt_errors"; then
            cat "$apt_errors" >&2
            return 0
        fi
        if ! grep -q '^E: Could not get lock' "$apt_errors"; then
            cat "$apt_errors" >&2
            give_up "apt-get failed (see above)"
        fi
        now=$(date +%s)
        if [ -z "$waiting_since" ]; then
            waiting_since=$now
            printf 'install-packages: %s\n' "$(grep -m 1 '^E: Could not get lock' "$apt_errors" | cut -c 4-)" >&2
            echo "install-packages: another apt is at work; waiting for it to finish (at most $lock_wait s)" >&2
        fi
        if [ $((now - waiting_since)) -ge "$lock_wait" ]; then
            give_up "another apt still held its lock after $lock_wait s: run this again once it is done (or set ZX_APT_LOCK_WAIT)"
        fi
        sleep 2
    done
}

echo "install-packages: installing for $purposes:$missing"
apt_get update -qq
# shellcheck disable=SC2086
apt_get install -y -q --no-install-recommends $missing
