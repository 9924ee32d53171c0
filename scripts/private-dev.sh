#!/bin/sh
# Gives a chroot a /dev of its own, as debootstrap's and schroot's chroots have one: a tmpfs with
# only the standard nodes (null, zero, full, random, urandom, tty), a devpts instance of its own
# for ptys (ptmx a link into it), a tmpfs for shm, and the fd links. Nothing of the host's /dev is
# in it, so nothing run inside can reach the host's disks or other devices, and a node made
# inside stays inside.
#   sh scripts/private-dev.sh ROOT      (as root; unmount ROOT/dev/pts, ROOT/dev/shm, ROOT/dev)
set -eu
[ $# -eq 1 ] && [ -d "$1/dev" ] || { echo "usage: sh scripts/private-dev.sh ROOT (ROOT/dev a directory)" >&2; exit 2; }
dev=$1/dev

mount -t tmpfs -o mode=755,nosuid,size=1m zx-dev "$dev"
# name, major, minor: the nodes of the kernel's own devices.txt, readable and writable by
# all as everywhere.
while read -r name major minor; do
    mknod -m 666 "$dev/$name" c "$major" "$minor"
done <<'NODES'
null 1 3
zero 1 5
full 1 7
random 1 8
urandom 1 9
tty 5 0
NODES
# A devpts of its own: ptys opened inside are the root's, and none of the host's shows there.
# gid 5 is Debian's tty group.
mkdir -m 755 "$dev/pts"
mount -t devpts -o newinstance,ptmxmode=666,mode=620,gid=5,nosuid,noexec zx-devpts "$dev/pts"
ln -s pts/ptmx "$dev/ptmx"
mkdir -m 1777 "$dev/shm"
mount -t tmpfs -o mode=1777,nosuid,nodev zx-shm "$dev/shm"
ln -s /proc/self/fd "$dev/fd"
ln -s /proc/self/fd/0 "$dev/stdin"
ln -s /proc/self/fd/1 "$dev/stdout"
ln -s /proc/self/fd/2 "$dev/stderr"
