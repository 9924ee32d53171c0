#!/bin/sh
# A fleet of console kiosks, managed as a kiosk owner manages one: three kiosks booted under
# qemu from identical copies of one Debian 12 image (the boot test's base, plus what an
# Ansible-managed machine has: ssh with the staff machine's key for root, python3, the journal
# upload), none of Zentravox on them yet. This host is the staff machine, which runs the
# shipped playbook (examples/ansible) with Debian's ansible, and the journal collector
# (systemd-journal-remote, HTTPS with certificates of a CA made here). All of it runs in a
# network namespace made for the test, on a bridge there, where dnsmasq gives each kiosk its
# address by its MAC address: no packet leaves it. fleet.py then pushes catalogues and checks
# what each kiosk's console shows and what reaches the collector. Not part of ctest (it needs
# root and minutes); .ci/run runs it after the boot test.
#
#   sh tests/fleet/fleet_test.sh
#
# ZX_BOOT_ACCEL=tcg skips the try with KVM; ZX_FLEET_KEEP=1 keeps the work folder (logs of
# every ansible-playbook run, the kiosks' serial consoles, the collector's journal). Where root, qemu, /dev/net/tun or network
# namespaces are missing the test says so and is skipped.
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/boot/image.sh"

say() { printf 'fleet test: %s\n' "$*"; }
skip() { say "skipped: $*"; exit 0; }
fail() { say "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || skip "it needs root (debootstrap, network namespaces, taps)"
command -v qemu-system-x86_64 >/dev/null 2>&1 || skip "qemu-system-x86_64 is not installed"
[ -c /dev/net/tun ] || skip "there is no /dev/net/tun for the kiosks' network"
for tool in debootstrap mkfs.ext4 python3 dpkg-buildpackage ansible-playbook ssh ssh-keygen \
            openssl dnsmasq ip; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/packages/boot.txt, fleet.txt)"
done
journal_remote=/lib/systemd/systemd-journal-remote
[ -x "$journal_remote" ] || fail "systemd-journal-remote is not installed (scripts/packages/fleet.txt)"

started=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zx-fleet-XXXXXX")
netns=zxfleet-$$
# Everything the test started runs in its namespace: ended by its process ids, then the
# namespace goes.
cleanup() {
    if ip netns pids "$netns" > /dev/null 2>&1; then
        for pid in $(ip netns pids "$netns"); do kill "$pid" 2>/dev/null || true; done
        ip netns delete "$netns" 2>/dev/null || true
    fi
    if [ -n "${ZX_FLEET_KEEP:-}" ]; then say "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
ip netns add "$netns" 2>/dev/null || skip "network namespaces cannot be made here (ip netns add)"
in_netns() { ip netns exec "$netns" "$@"; }

zx_build_packages
zx_base_system openssh-server,python3,python3-apt,systemd-journal-remote

# The image: the base as a kiosk owner's machine has it before the playbook first runs. What
# makes one machine differ from its copies is made at its first boot: the machine id (and with
# it the journal's file names) and the ssh host keys.
root=$work/root
cp -a "$zx_base" "$root"
: > "$root/etc/machine-id"
rm -f "$root/var/lib/dbus/machine-id" "$root"/etc/ssh/ssh_host_*
cp "$source_dir/tests/fleet/ssh-host-keys.service" "$root/etc/systemd/system/"
mkdir -p "$root/etc/systemd/system/ssh.service.wants"
ln -s ../ssh-host-keys.service "$root/etc/systemd/system/ssh.service.wants/ssh-host-keys.service"
# The network by DHCP on the first Ethernet interface, the client known by its MAC address.
cp "$source_dir/tests/fleet/wired.network" "$root/etc/systemd/network/"
chroot "$root" systemctl enable systemd-networkd.service systemd-networkd-wait-online.service \
    > /dev/null 2>&1 || fail "systemd-networkd cannot be enabled in the image"
# The staff machine's key for root; a root password for the serial console.
ssh-keygen -q -t ed25519 -N '' -C zx-fleet-staff -f "$work/staff_key"
install -d -m 700 "$root/root/.ssh"
install -m 600 "$work/staff_key.pub" "$root/root/.ssh/authorized_keys"
echo kiosk-image > "$root/etc/hostname"
echo 'root:zxboot' | chroot "$root" chpasswd
mkdir -p "$work/image"
zx_disk_image "$root" "$work/image"
rm -rf "$root"

# The staff machine's tools: the launcher's package unpacked (zentravox-passwd makes the
# staff password's launcher.pwd), and the collector's and kiosks' certificates.
dpkg-deb -x "$(echo "$work"/package/zentravox_*.deb)" "$work/staff"
sh "$source_dir/tests/fleet/make-pki.sh" "$work/pki" 10.91.0.1 kiosk01 kiosk02 kiosk03 \
    > "$work/pki.log" 2>&1 || { cat "$work/pki.log" >&2; fail "the certificates could not be made"; }

# The namespace's bridge with the host (staff machine and collector) on it, and a tap for
# each kiosk.
in_netns ip link set lo up
in_netns ip link add zxbr0 type bridge
in_netns ip addr add 10.91.0.1/24 dev zxbr0
in_netns ip link set zxbr0 up
for n in 1 2 3; do
    in_netns ip tuntap add zxtap$n mode tap
    in_netns ip link set zxtap$n master zxbr0
    in_netns ip link set zxtap$n up
done
say "image and network ready after $(($(date +%s) - started)) s"

in_netns env ZX_FLEET_SOURCE="$source_dir" ZX_FLEET_DEBS="$zx_debs" \
    python3 "$source_dir/tests/fleet/fleet.py" "$work" || status=$?
say "whole run: $(($(date +%s) - started)) s"
exit "${status:-0}"
