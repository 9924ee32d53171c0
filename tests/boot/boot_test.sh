#!/bin/sh
# The console kiosk, booted for real: builds the project's Debian packages with dpkg-buildpackage,
# makes a small Debian 12 on a partitioned disk with GRUB for the BIOS and UEFI (image.sh; the
# base system cached in $ZX_BOOT_CACHE, by default /var/cache/zentravox-boot), boots it under
# qemu, where kiosk_boot.py types README's console kiosk commands, exactly as written there, on
# its serial console as the owner would (apt-get install of the packages zentravox and
# zentravox-kiosk, the staff and GRUB passwords, reboot), and then checks, booting again through
# GRUB, what a visitor can and cannot do: it reads tty1 from the VGA text buffer (under UEFI from
# /dev/vcs1), GRUB from the screen and the serial line, and sends keys and mouse events through
# QMP. Not part of ctest (it needs root and minutes); .ci/run runs it.
#
#   sh tests/boot/boot_test.sh [build-dir]
#
# The build folder (build-boot by default) is configured and built if needed, for the save loop
# below. ZX_BOOT_ACCEL=tcg skips the try with KVM. Where qemu cannot run at all the test says so
# and is skipped.
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${1:-$source_dir/build-boot}
. "$source_dir/tests/boot/image.sh"

say() { printf 'boot test: %s\n' "$*"; }
skip() { say "skipped: $*"; exit 0; }
fail() { say "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || skip "it needs root (debootstrap, chroot)"
command -v qemu-system-x86_64 >/dev/null 2>&1 || skip "qemu-system-x86_64 is not installed"
[ -f /usr/share/OVMF/OVMF_CODE_4M.fd ] || fail "Debian's UEFI firmware is not installed (ovmf, scripts/packages/boot.txt)"
for tool in debootstrap mkfs.ext4 mkfs.vfat sfdisk debugfs journalctl python3 dpkg-buildpackage; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/packages/boot.txt)"
done
printf '%s\n' '{"execute": "qmp_capabilities"}' '{"execute": "quit"}' |
    timeout 60 qemu-system-x86_64 -machine none -display none -nodefaults -qmp stdio > /dev/null 2>&1 ||
    skip "qemu-system-x86_64 does not start on this machine"

# The programs with which kiosk_boot.py checks a launched program's sandbox (hotkeys i to m,
# after the two above): one leaves files in its home and /tmp and a process started with
# setsid, one looks for them, one writes launcher.cfg, one runs su (kiosk_boot.py types the root
# password), one a setuid-root copy of id that only the test installs.
sandbox_probes() {
    printf '%s\r\n' \
        'Leaver|echo left > "$HOME/left"; echo left > /tmp/left; setsid sleep 600 & echo leaver-done; read x|' \
        'Finder|for f in "$HOME/left" /tmp/left; do [ -e "$f" ] && echo LEFT-OVER $f; done; echo finder-done; read x|' \
        'Writer|echo Probe >> /var/lib/zentravox-kiosk/launcher.cfg && echo CFG-CHANGED; echo writer-done; read x|' \
        "Su|su -c 'echo ROOT-REACHED' root; echo su-done; read x|" \
        'Setuid|[ "$(/usr/local/bin/zx-setuid-id -u)" = 0 ] && echo SETUID-RAISED; echo setuid-done; read x|' \
        >> "$1/root/catalogue-additions"
    install -m 4755 "$1/usr/bin/id" "$1/usr/local/bin/zx-setuid-id"
}

started=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zx-boot-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The save loop's libraries, from a Release build.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZX_BUILD_TESTS=OFF \
        > "$work/cmake.log" 2>&1 || { cat "$work/cmake.log" >&2; fail "cmake failed"; }
fi
cmake --build "$build_dir" -j "${ZX_BOOT_JOBS:-4}" > "$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; fail "the build failed"; }
zx_build_packages
zx_base_system

root=$work/root
cp -a "$zx_base" "$root"
in_image() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

# README's steps, as written between its kiosk-setup marks, each block to a script of its own
# (/root/kiosk-setup/1.sh, ...) that kiosk_boot.py runs on the booted machine's serial console
# where README runs them: the packages in the folder above the current one.
blocks=$(sh "$source_dir/scripts/readme-blocks.sh" kiosk-setup "$source_dir/README.md" "$root/root/kiosk-setup")
[ "$blocks" = 2 ] || fail "README has $blocks kiosk-setup blocks, not the install and the passwords"
mkdir -p "$root/root/zentravox-packages/zentravox"
cp $zx_debs "$root/root/zentravox-packages/"

# What only the test adds: a short idle time, set in a drop-in as README says; two programs
# for the checks (one leaves the terminal broken, one waits for input that never comes) and
# the sandbox's probes, added to the catalogue after the installation (kiosk_boot.py); a root
# password for the serial console, staff's way in.
mkdir -p "$root/etc/systemd/system/zentravox-kiosk@.service.d"
printf '[Service]\nEnvironment=ZENTRAVOX_KIOSK_IDLE_TIMEOUT=20\n' \
    > "$root/etc/systemd/system/zentravox-kiosk@.service.d/kiosk.conf"
printf '%s\r\n' \
    "Terminal Breaker|stty -echo -icanon -icrnl; printf '\\033[5;10r\\033[?6h\\033[4h\\033[?7l\\033(0\\016\\033[31;44m'|" \
    'Idle Reader|echo waiting for input; cat|' > "$root/root/catalogue-additions"
sandbox_probes "$root"
echo zxkiosk > "$root/etc/hostname"
echo 'root:zxboot' | in_image chpasswd

# The power-cut check's save loop (kiosk_boot.py), on the project's libraries of this build.
${CXX:-g++} -std=c++17 -O2 -I"$source_dir" -o "$root/usr/local/bin/zx-save-loop" \
    "$source_dir/tests/boot/saveloop.cpp" "$build_dir/catalogue/libzx_catalogue.a" \
    "$build_dir/catalogue/libzx_catalogue_rules.a" "$build_dir/fileio/libzx_fileio.a" \
    > "$work/saveloop.log" 2>&1 || { cat "$work/saveloop.log" >&2; fail "zx-save-loop did not build"; }

zx_disk_image "$root" "$work"
rm -rf "$root"
say "image ready after $(($(date +%s) - started)) s"

python3 "$(dirname "$0")/kiosk_boot.py" "$work" || status=$?
say "whole run: $(($(date +%s) - started)) s"
exit "${status:-0}"
