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
# bubblewrap for the visitors' sandbox.
zx_base_packages=systemd,systemd-sysv,udev,dbus,libpam-systemd,linux-image-amd64,kbd,procps,libncursesw6,libtinfo6,libsodium23,ncurses-base,libgpm2,gpm,less,zstd,bubblewrap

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

# zx_disk_image ROOT OUT-DIR: OUT-DIR/disk.img, an ext4 file system holding ROOT, and the
# kernel and initial ram disk it boots with, OUT-DIR/vmlinuz and OUT-DIR/initrd.img.
zx_disk_image() {
    cp "$(ls "$1"/boot/vmlinuz-* | tail -n 1)" "$2/vmlinuz"
    cp "$(ls "$1"/boot/initrd.img-* | tail -n 1)" "$2/initrd.img"
    truncate -s 3G "$2/disk.img"
    mkfs.ext4 -q -F -L zxroot -d "$1" "$2/disk.img" > "$2/mkfs.log" 2>&1 ||
        { cat "$2/mkfs.log" >&2; fail "mkfs.ext4 could not make the disk image"; }
}
