#!/bin/sh
# Proves the README's two commands on a freshly installed machine: in a minimal Debian 12 root
# (debootstrap --variant=minbase, nothing else installed) with a copy of this repository's HEAD,
# "sh scripts/run-demo.sh" must bring the launcher's list up in an 80 x 25 terminal, and then
# "sh scripts/test.sh" must pass; both install what they need themselves. Then every command
# block that the README marks as runnable must run as written, as root in the root: its build
# line and ctest in the demo's build/, the install and the check of the installed example.
#   sh scripts/fresh-machine-check.sh       (as root: debootstrap, chroot and mount need it)
# The root is made from the archive the host's apt uses, once, and kept as a tarball; the
# packages apt downloads in it are kept too, so that later runs fetch nothing but the indexes.
# Both live in $ZX_FRESH_CACHE (default /var/cache/zentravox-fresh-check). The reference
# framework port ($ZX_SHARED_DIR, by default ../shared beside the repository), where it is, is
# mounted read-only at the same place beside the copy.
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm
cache=${ZX_FRESH_CACHE:-/var/cache/zentravox-fresh-check}
tarball=$cache/$suite-minbase.tar.gz
# How long the demo may take to come up, apt and the build included.
demo_timeout=1500

say() { printf 'fresh-machine-check: %s\n' "$*"; }
fail() { printf 'fresh-machine-check: FAIL: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run it as root (it runs debootstrap, chroot and mount)"
sh "$repo/scripts/install-packages.sh" fresh

# The first deb source of the suite in the host's apt configuration, in either format.
archive_of_host() {
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        awk -v suite="$suite" '
            $1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                          if ($(i + 1) == suite) { print $i; exit } }' "$list"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        awk -v suite="$suite" '
            BEGIN { RS = ""; FS = "\n" }
            { types = uris = suites = ""; enabled = "yes"
              for (n = 1; n <= NF; n++) {
                  split($n, kv, ":[ \t]*"); key = tolower(kv[1]); value = substr($n, length(kv[1]) + 2)
                  sub(/^[ \t]+/, "", value)
                  if (key == "types") types = value; else if (key == "uris") uris = value
                  else if (key == "suites") suites = value; else if (key == "enabled") enabled = value }
              if (enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ (" " suite " ")) {
                  split(uris, first, /[ \t]+/); print first[1]; exit } }' "$list"
    done
}
archive=$(archive_of_host | head -n 1)
[ -n "$archive" ] || fail "the host's apt has no source for $suite (/etc/apt/sources.list, sources.list.d)"

mkdir -p "$cache/archives/partial"
# One check at a time: they share the package cache (and apt's lock in it).
exec 9> "$cache/lock"
flock -n 9 || { say "waiting for another fresh-machine check to end"; flock 9; }
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zx-fresh-XXXXXX")
root=$work/root
socket=zx-fresh-$$

# Everything this run started in the root, then whatever is mounted in its folder (the deepest
# first; debootstrap mounts some too), then the folder, but only once nothing is mounted there.
mounts_in_work() { awk -v work="$work/" 'index($2, work) == 1 { print $2 }' /proc/self/mounts | sort -r; }
cleanup() {
    status=$?
    tmux -L "$socket" kill-server >/dev/null 2>&1 || true
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -KILL "${process#/proc/}" 2>/dev/null
    done
    for point in $(mounts_in_work); do
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done
    if [ -n "$(mounts_in_work)" ]; then
        printf 'fresh-machine-check: still mounted under %s, left in place\n' "$work" >&2
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

started=$(date +%s)
elapsed() { echo "$(($(date +%s) - started)) s"; }

if [ ! -f "$tarball" ]; then
    say "making a minimal $suite root with debootstrap (kept in $tarball)"
    debootstrap --variant=minbase "$suite" "$work/new" "$archive" > "$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
    tar -C "$work/new" -czf "$tarball.tmp" . && mv "$tarball.tmp" "$tarball"
    rm -rf "$work/new"
fi
mkdir "$root"
tar -C "$root" -xzf "$tarball"
# The archive as the host has it now, the host's name server, and the repository's HEAD.
echo "deb $archive $suite main" > "$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir "$root/root/zentravox"
git -C "$repo" archive HEAD | tar -C "$root/root/zentravox" -x
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
    say "checking HEAD ($(git -C "$repo" rev-parse --short HEAD)); changes not committed are not in it"

mount -t proc proc "$root/proc"
# A /dev of the root's own, never the host's: nothing run inside reaches the host's devices.
sh "$repo/scripts/private-dev.sh" "$root"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
# The reference framework port, read-only beside the tree as it is beside the repository (where
# it is), so that scripts/test.sh builds the application on it and compares the screens here too.
shared=${ZX_SHARED_DIR:-$repo/../shared}
if [ -f "$shared/reference/tvision/CMakeLists.txt" ]; then
    mkdir "$root/root/shared"
    mount --bind "$shared" "$root/root/shared"
    mount -o remount,bind,ro "$root/root/shared"
fi

# A login's environment, nothing of the host's.
login_env="env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

say "sh scripts/run-demo.sh in an 80 x 25 terminal"
# The pane stays after the demo (sleep), so that what it showed can still be read.
tmux -L "$socket" -f /dev/null start-server \; set-option -g history-limit 5000 \; \
    new-session -d -x 80 -y 25 \
    "chroot '$root' $login_env TERM=tmux-256color /bin/sh -c \
     'cd /root/zentravox && sh scripts/run-demo.sh; echo \$? > /root/run-demo.status'; sleep 3600"
screen() { tmux -L "$socket" capture-pane -p -t 0 "$@"; }
deadline=$(($(date +%s) + demo_timeout))
until screen | grep -q '0) Date and Time'; do
    if [ -f "$root/root/run-demo.status" ] || [ "$(date +%s)" -gt "$deadline" ]; then
        screen -S - >&2
        fail "run-demo.sh did not show the launcher's list"
    fi
    sleep 1
done
say "the launcher's list is up after $(elapsed); Alt-X ends the demo"
tmux -L "$socket" send-keys -t 0 M-x
deadline=$(($(date +%s) + 30))
until [ -f "$root/root/run-demo.status" ]; do
    [ "$(date +%s)" -le "$deadline" ] || { screen >&2; fail "the demo did not end on Alt-X"; }
    sleep 1
done
[ "$(cat "$root/root/run-demo.status")" = 0 ] ||
    { screen -S - >&2; fail "run-demo.sh ended with status $(cat "$root/root/run-demo.status")"; }

# shellcheck disable=SC2086
in_root() { chroot "$root" $login_env TERM=dumb /bin/sh -c "cd /root/zentravox && $1" < /dev/null; }
say "sh scripts/test.sh"
in_root 'sh scripts/test.sh' || fail "scripts/test.sh failed on the fresh root"

# Every command block of the README marked as runnable, as written, one after the other, as root
# in the repository's folder (its build line and ctest run in the demo's build/, now that the
# test packages are there). Only the build tools' parallelism comes from outside.
blocks=$(sh "$repo/scripts/readme-blocks.sh" runnable "$root/root/zentravox/README.md" "$root/root/readme-blocks")
[ "$blocks" -gt 0 ] || fail "README marks no command block as runnable"
block=1
while [ "$block" -le "$blocks" ]; do
    say "README's runnable block $block of $blocks: $(head -n 1 "$root/root/readme-blocks/$block.sh")"
    in_root "CMAKE_BUILD_PARALLEL_LEVEL=\$(nproc) CTEST_PARALLEL_LEVEL=\$(nproc) \
             sh -eu /root/readme-blocks/$block.sh" > "$work/readme-$block.log" 2>&1 ||
        { tail -n 40 "$work/readme-$block.log" >&2; fail "README's runnable block $block failed"; }
    grep -E '^[0-9]+% tests passed' "$work/readme-$block.log" || true
    block=$((block + 1))
done
say "passed in $(elapsed)"
