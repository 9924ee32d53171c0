# The pieces of a booted kiosk test that more than one test needs, as shell functions to source
# (tests/boot/boot_test.sh, tests/fleet): the project's Debian packages, the cached Debian 12
# base system, and a bootable disk image made from a root folder. The caller sets source_dir and
# work and defines say and fail.
#
#   . "$source_dir/tests/boot/image.sh"

zx_suite=bookworm
zx_cache=${ZX_BOOT_CACHE:-/var/cache/zentravox-boot}
# What every kiosk image holds beside debootstrap's minimal system: systemd and logind as a
# real machine has them, a kernel, the launcher's libraries, gpm for the console's mouse,
# bubblewrap for the visitors' sandbox; GRUB for both firmwares as the Debian installer leaves it
# on a BIOS machine (grub-pc owns update-grub, the EFI modules lie beside it).
zx_base_packages=systemd,systemd-sysv,udev,dbus,libpam-systemd,linux-image-amd64,kbd,procps,libncursesw6,libtinfo6,libsodium23,ncurses-base,libgpm2,gpm,less,zstd,bubblewrap,grub-pc,grub-efi-amd64-bin

# The archive the host's apt uses for Debian 12's main component.
zx_archive() {
    sh "$source_dir/scripts/host-archive.sh" "$zx_suite" | head -n 1
}

# zx_build_packages: builds zentravox and zentravox-kiosk from a copy of the sources, as a
# Debian maintainer builds them, in $work/package; sets zx_debs to the two .deb files.
zx_build_packages() {
    sh "$source_dir/scripts/copy-source-tree.sh" "$source_dir" "$work/package/zentravox"
    (cd "$work/package/zentravox" &&
        DEB_BUILD_OPTIONS="parallel=${ZX_BOOT_JOBS:-4}" dpkg-buildpackage -us -uc -b) \
        > "$work/package.log" 2>&1 || { tail -n 30 "$work/package.log" >&2; fail "dpkg-buildpackage failed"; }
    zx_debs="$(echo "$work"/package/zentravox_*.deb) $(echo "$work"/package/zentravox-kiosk_*.deb)"
    for deb in $zx_debs; do
        [ -f "$deb" ] || fail "dpkg-buildpackage made no zentravox_*.deb and zentravox-kiosk_*.deb"
    done
}

# zx_base_system [EXTRA-PACKAGES]: the base system with the packages above and the extra ones
# (comma-separated), made with debootstrap once per archive and package list and cached; sets
# zx_base to its folder.
zx_base_system() {
    zx_archive=$(zx_archive)
    [ -n "$zx_archive" ] || fail "no archive for Debian $zx_suite main in /etc/apt/sources.list*"
    packages=$zx_base_packages${1:+,$1}
    key=$(printf '%s %s %s\n' "$zx_archive" "$zx_suite" "$packages" | md5sum | cut -c1-12)
    zx_base=$zx_cache/base-$key
    [ -d "$zx_base" ] && return 0
    say "making the base system with debootstrap from $zx_archive (once; cached in $zx_base)"
    mkdir -p "$zx_cache"
    rm -rf "$zx_base.tmp"
    debootstrap --variant=minbase --include="$packages" "$zx_suite" "$zx_base.tmp" "$zx_archive" \
        > "$work/debootstrap.log" 2>&1 || { tail -n 30 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
    mv "$zx_base.tmp" "$zx_base"
}

# The kiosk's disk, in 512-byte sectors: a GPT with a BIOS boot partition for GRUB's core image,
# the EFI system partition and the root file system on the rest, as the Debian installer lays
# out a disk that boots under either firmware.
zx_disk_size=3G
zx_bios_start=2048
zx_bios_sectors=2048
zx_esp_start=4096
zx_esp_sectors=131072
zx_root_start=135168

# zx_disk_image ROOT OUT-DIR: OUT-DIR/disk.img, a partitioned disk holding ROOT that boots by
# GRUB under the BIOS and under UEFI, with staff's serial console (ttyS0) beside the screen.
# GRUB is installed from inside the machine, by a first boot straight into the kernel (qemu's
# -kernel) as the installer does it; OUT-DIR/vmlinuz and OUT-DIR/initrd.img are that kernel and
# its initial ram disk. ROOT gets its fstab, the serial console settings and the installer.
zx_disk_image() {
    cp "$(ls "$1"/boot/vmlinuz-* | tail -n 1)" "$2/vmlinuz"
    cp "$(ls "$1"/boot/initrd.img-* | tail -n 1)" "$2/initrd.img"
    rm -f "$2/disk.img"
    truncate -s "$zx_disk_size" "$2/disk.img"
    zx_partition "$2/disk.img"
    root_uuid=$(cat /proc/sys/kernel/random/uuid)
    esp_id=$(printf '%08X' "$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')")
    zx_prepare_root "$1" "$root_uuid" "$(echo "$esp_id" | sed 's/^\(....\)/\1-/')"
    mkfs.vfat -F 32 -s 1 -i "$esp_id" -n ESP --offset "$zx_esp_start" "$2/disk.img" $((zx_esp_sectors / 2)) \
        > "$2/mkfs.log" 2>&1 || { cat "$2/mkfs.log" >&2; fail "mkfs.vfat could not make the EFI system partition"; }
    root_sectors=$(sfdisk --dump "$2/disk.img" |
        sed -n "s/.*start= *$zx_root_start, size= *\([0-9]*\).*/\1/p")
    mkfs.ext4 -q -F -L zxroot -U "$root_uuid" -E offset=$((zx_root_start * 512)) -d "$1" \
        "$2/disk.img" $((root_sectors / 2))k > "$2/mkfs.log" 2>&1 ||
        { cat "$2/mkfs.log" >&2; fail "mkfs.ext4 could not make the root file system"; }
    zx_install_grub "$2"
}

zx_partition() {
    printf '%s\n' 'label: gpt' \
        "start=$zx_bios_start, size=$zx_bios_sectors, type=21686148-6449-6E6F-744E-656564454649, name=bios" \
        "start=$zx_esp_start, size=$zx_esp_sectors, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B, name=esp" \
        "start=$zx_root_start, type=0FC63DAF-8483-4772-8E79-3D69E4779A1B, name=root" |
        sfdisk -q "$1" > /dev/null || fail "sfdisk could not partition the disk image"
}

# zx_prepare_root ROOT ROOT-UUID ESP-UUID: what the disk's first boot and every later one need.
zx_prepare_root() {
    printf '%s\n' "UUID=$2 / ext4 errors=remount-ro 0 1" "UUID=$3 /boot/efi vfat umask=0077 0 1" \
        > "$1/etc/fstab"
    mkdir -p "$1/boot/efi" "$1/etc/default/grub.d"
    # Staff's serial console, for GRUB and for the kernel (a login prompt on ttyS0); the
    # kernel draws tty1 in the VGA text mode the BIOS left (nomodeset), and a kernel panic
    # stops the machine instead of looping.
    cat > "$1/etc/default/grub.d/serial-console.cfg" <<'CFG'
GRUB_TERMINAL="console serial"
GRUB_SERIAL_COMMAND="serial --unit=0 --speed=115200"
GRUB_CMDLINE_LINUX="console=tty0 console=ttyS0,115200 nomodeset no-scroll panic=-1"
CFG
    cat > "$1/sbin/zx-install-grub" <<'SCRIPT'
#!/bin/sh
# The disk's first boot (init=): GRUB for the BIOS into the disk, for UEFI into the EFI system
# partition's removable path (no firmware variables to rely on), its menu made, then off.
PATH=/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sysfs /sys
mount -o remount,rw /
mount /boot/efi
status=failed
grub-install --target=i386-pc /dev/vda &&
    grub-install --target=x86_64-efi --efi-directory=/boot/efi --removable --no-nvram &&
    echo 'grub-pc grub-pc/install_devices multiselect /dev/vda' | debconf-set-selections &&
    update-grub && status=installed
rm -f /sbin/zx-install-grub
umount /boot/efi
mount -o remount,ro /
sync
echo "zx-grub: $status" > /dev/console
poweroff -f
SCRIPT
    chmod 755 "$1/sbin/zx-install-grub"
}

# zx_install_grub OUT-DIR: the first boot, that installs GRUB; its log in OUT-DIR/install.log.
zx_install_grub() {
    timeout 900 qemu-system-x86_64 -machine pc -accel tcg,thread=multi -cpu max -m 1024 -smp 2 \
        -kernel "$1/vmlinuz" -initrd "$1/initrd.img" \
        -append "root=/dev/vda3 rw console=ttyS0,115200 init=/sbin/zx-install-grub panic=-1" \
        -drive "file=$1/disk.img,format=raw,if=virtio,cache=unsafe" -display none -no-reboot \
        -nic none -monitor none -serial "file:$1/install.log" > "$1/install-qemu.log" 2>&1 || :
    grep -q 'zx-grub: installed' "$1/install.log" ||
        { tail -n 40 "$1/install.log" >&2; fail "GRUB could not be installed on the disk image"; }
}
