#!/bin/sh
# scripts/private-dev.sh gives a root a /dev of its own: only the standard nodes, each working,
# no device of the host's (its disks, /dev/kvm, loop devices, ...), a node made inside that stays
# inside, and ptys of a devpts instance of its own. As root (mount and mknod need it); skipped
# with one line otherwise.
#   sh private_dev_test.sh <source-dir>
set -eu
source_dir=$1
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: private-dev.sh needs root"; exit 0; }
command -v python3 >/dev/null 2>&1 || { echo "skipped: the pty check needs python3"; exit 0; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zx-private-dev-XXXXXX")
root=$work/root
mounts_in_work() { awk -v work="$work/" 'index($2, work) == 1 { print $2 }' /proc/self/mounts | sort -r; }
cleanup() {
    for point in $(mounts_in_work); do umount "$point" || umount -l "$point"; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$root/dev"

sh "$source_dir/scripts/private-dev.sh" "$root" || fail "private-dev.sh failed"

# Its own file system, not the host's /dev bound in.
[ "$(stat -c %d "$root/dev")" != "$(stat -c %d /dev)" ] || fail "the root's /dev is the host's"
[ "$(stat -c %d "$root/dev/pts")" != "$(stat -c %d /dev/pts)" ] || fail "the root's ptys are the host's"

# Only the standard entries: no disk, no /dev/kvm, no loop device, nothing else of the host.
listing=$(cd "$root/dev" && ls -A | sort | tr '\n' ' ')
[ "$listing" = "fd full null ptmx pts random shm stderr stdin stdout tty urandom zero " ] ||
    fail "the root's /dev holds: $listing"
for host_device in /dev/kvm /dev/vda /dev/sda /dev/loop0 /dev/mem /dev/console; do
    [ ! -e "$root$host_device" ] || fail "$host_device is in the root"
done

# Each node is the device it is named for.
echo gone > "$root/dev/null" || fail "/dev/null cannot be written"
[ "$(head -c 4 "$root/dev/zero" | od -An -tx1 | tr -d ' ')" = 00000000 ] || fail "/dev/zero"
[ "$(head -c 16 "$root/dev/urandom" | wc -c)" -eq 16 ] || fail "/dev/urandom"
[ "$(head -c 16 "$root/dev/random" | wc -c)" -eq 16 ] || fail "/dev/random"
if echo x 2> /dev/null > "$root/dev/full"; then fail "/dev/full took a write"; fi
for node in null zero full random urandom tty; do
    [ -c "$root/dev/$node" ] && [ "$(stat -c %a "$root/dev/$node")" = 666 ] ||
        fail "/dev/$node is no character device for all"
done

# A node made inside is not made on the host.
mknod "$root/dev/zx-private-dev-probe" c 1 3
[ ! -e /dev/zx-private-dev-probe ] || { rm -f /dev/zx-private-dev-probe; fail "a node made in the root appeared on the host"; }

# A pty opened through the root's /dev/ptmx is one of the root's own ptys, open to all (tmux in
# the root needs that).
python3 - "$root/dev" <<'PY' || fail "no pty of the root's own"
import os, sys
pts = sys.argv[1] + "/pts"
before = set(os.listdir(pts))
master = os.open(sys.argv[1] + "/ptmx", os.O_RDWR | os.O_NOCTTY)
opened = set(os.listdir(pts)) - before
assert before == {"ptmx"} and len(opened) == 1, (before, opened)
PY
[ "$(stat -c %a "$root/dev/pts/ptmx")" = 666 ] || fail "the root's ptmx is not open to all"

# What the check mounts, it can unmount.
for point in $(mounts_in_work); do umount "$point" || fail "$point cannot be unmounted"; done
[ -z "$(ls -A "$root/dev")" ] || fail "the root's /dev kept: $(ls -A "$root/dev")"
printf 'ok\n'
