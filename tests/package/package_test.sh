#!/bin/sh
# The Debian packages: dpkg-buildpackage builds the source package and its binary packages
# (zentravox, zentravox-kiosk and the debug symbols) from a copy of the source tree, as a Debian
# maintainer would; each holds its files, and the launcher's none of the kiosk's; zentravox
# depends on the package of every shared library its programs load, zentravox-kiosk on
# zentravox; lintian finds nothing to report on the source or any binary package (no error,
# warning, information, pedantic or experimental note). The programs are hardened as Debian
# builds its packages (stack protector, fortified functions, PIE, relro and BIND_NOW) and load
# the shared C++ runtime, and the unpacked zentravox-kiosk runs the unpacked launcher on the
# demo catalogue through one launch and back.
#   sh package_test.sh <build-dir> <source-dir>
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
set -- "$build_dir/zentravox" "$source_dir"
. "$(dirname "$0")/../e2e/lib.sh"

tree=$zx_work/source/zentravox
sh "$source_dir/scripts/copy-source-tree.sh" "$source_dir" "$tree"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${ZX_PACKAGE_JOBS:-2}" dpkg-buildpackage -us -uc) \
    > "$zx_work/build.log" 2>&1 || { tail -n 40 "$zx_work/build.log" >&2; fail "dpkg-buildpackage failed"; }

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(zentravox VERSION \([^ ]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ "$version" = "$project_version" ] ||
    fail "debian/changelog is at $version, the project at $project_version"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
out=$zx_work/source
for file in "zentravox_$version.dsc" "zentravox_${version}_$arch.changes" \
            "zentravox_${version}_$arch.deb" "zentravox-dbgsym_${version}_$arch.deb" \
            "zentravox-kiosk_${version}_all.deb"; do
    [ -f "$out/$file" ] || fail "dpkg-buildpackage made no $file"
done
launcher_package=$out/zentravox_${version}_$arch.deb
kiosk_package=$out/zentravox-kiosk_${version}_all.deb

# Each binary package, and the files it must hold (and no others, beside its folders).
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|' | LC_ALL=C sort; }
files_of "$launcher_package" > "$zx_work/launcher.files"
files_of "$kiosk_package" > "$zx_work/kiosk.files"
while read -r package file; do
    grep -qxF "$file" "$zx_work/$package.files" || fail "the package $package has no $file"
done <<'FILES'
launcher /usr/bin/zentravox
launcher /usr/bin/zentravox-kiosk
launcher /usr/bin/zentravox-passwd
launcher /usr/bin/zentravox-check
launcher /usr/share/man/man1/zentravox.1.gz
launcher /usr/share/man/man1/zentravox-kiosk.1.gz
launcher /usr/share/man/man1/zentravox-passwd.1.gz
launcher /usr/share/man/man1/zentravox-check.1.gz
launcher /usr/share/doc/zentravox/copyright
launcher /usr/share/doc/zentravox/changelog.gz
launcher /usr/share/doc/zentravox/examples/launcher.cfg
launcher /usr/share/doc/zentravox/examples/CHANGE.log
launcher /usr/share/doc/zentravox/examples/KIOSK.BAT
launcher /usr/share/doc/zentravox/examples/kiosk/kiosk.conf
launcher /usr/share/doc/zentravox/examples/ansible/site.yml
launcher /usr/share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/tasks/catalogue.yml
kiosk /usr/lib/systemd/system/zentravox-kiosk@.service
kiosk /usr/lib/systemd/system/getty@tty1.service.d/zentravox-kiosk.conf
kiosk /usr/lib/systemd/system/getty-static.service.d/zentravox-kiosk.conf
kiosk /usr/lib/systemd/logind.conf.d/zentravox-kiosk.conf
kiosk /usr/lib/systemd/system.conf.d/zentravox-kiosk.conf
kiosk /usr/lib/systemd/journald.conf.d/zentravox-kiosk.conf
kiosk /usr/lib/sysctl.d/90-zentravox-kiosk.conf
kiosk /usr/lib/sysusers.d/zentravox-kiosk.conf
kiosk /usr/lib/tmpfiles.d/zentravox-kiosk.conf
kiosk /etc/default/grub.d/zentravox-kiosk.cfg
kiosk /usr/sbin/zentravox-grub-password
kiosk /usr/share/man/man8/zentravox-grub-password.8.gz
kiosk /usr/share/doc/zentravox-kiosk/copyright
FILES
# The kiosk's parts are the kiosk package's alone: installing the launcher changes no machine.
if grep -E '^/usr/lib/(systemd|sysctl\.d|sysusers\.d|tmpfiles\.d)/|^/etc/' "$zx_work/launcher.files"; then
    fail "the package zentravox holds files of the console kiosk (above)"
fi
# The drop-ins under /usr/lib are the package's own files, not conffiles to merge; the GRUB
# defaults snippet is the one conffile.
conffiles=$(dpkg-deb --ctrl-tarfile "$kiosk_package" | tar -xOf - ./conffiles 2>/dev/null)
[ "$conffiles" = /etc/default/grub.d/zentravox-kiosk.cfg ] ||
    fail "zentravox-kiosk's conffiles are not the GRUB snippet alone: $conffiles"

for field in Package Version Architecture Maintainer Depends Description; do
    for package in "$launcher_package" "$kiosk_package"; do
        [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "$(basename "$package") has no $field field"
    done
done
case $(dpkg-deb -f "$kiosk_package" Depends) in
    *"zentravox (>= $version)"*) ;;
    *) fail "zentravox-kiosk does not depend on zentravox $version: $(dpkg-deb -f "$kiosk_package" Depends)" ;;
esac
[ "$(dpkg-deb -f "$kiosk_package" Recommends)" = gpm ] || fail "zentravox-kiosk does not recommend gpm"

root=$zx_work/root
dpkg-deb -x "$launcher_package" "$root"
# Every shared library the programs load is in a package that zentravox depends on.
depends=$(dpkg-deb -f "$launcher_package" Depends)
for program in zentravox zentravox-passwd zentravox-check; do
    for library in $(ldd "$root/usr/bin/$program" | awk '$2 == "=>" { print $3 } $1 ~ /^\// { print $1 }'); do
        owner=$( (dpkg -S "$library" || dpkg -S "$(readlink -f "$library")") 2>/dev/null | head -n 1)
        [ -n "$owner" ] || fail "no installed package holds $library, which $program loads"
        owner=${owner%%:*}
        case ", $depends," in *", $owner "* | *", $owner,"*) ;;
            *) fail "$program loads $library from $owner, which the package does not depend on: $depends" ;;
        esac
    done
done

# The hardening of dpkg-buildflags, read from each program: the stack protector's and the
# fortified functions' imports, a position-independent executable, read-only relocations bound
# at start-up; and the C++ runtime as the shared library.
for program in zentravox zentravox-passwd zentravox-check; do
    file=$root/usr/bin/$program
    dynamic=$(readelf -d -W "$file")
    printf '%s\n' "$dynamic" | grep -q 'NEEDED.*\[libstdc++\.so\.' ||
        fail "$program does not load the shared C++ runtime (libstdc++) but carries its own"
    imports=$(readelf --dyn-syms -W "$file" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    printf '%s\n' "$imports" | grep -qx '__stack_chk_fail' ||
        fail "$program has no stack protector (imports no __stack_chk_fail)"
    printf '%s\n' "$imports" | grep -v '^__stack_chk_fail$' | grep -q '^__.*_chk$' ||
        fail "$program calls no fortified function (_FORTIFY_SOURCE): no __*_chk import"
    printf '%s\n' "$dynamic" | grep -q 'FLAGS_1.*PIE' || fail "$program is not a PIE"
    printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' ||
        fail "$program is not linked with -z now (no BIND_NOW)"
    readelf -l -W "$file" | grep -q GNU_RELRO || fail "$program is not linked with -z relro"
done

# The source package and every binary one, through the .changes that names them all.
lintian --pedantic --display-experimental --fail-on error,warning,info,pedantic,experimental \
        --display-info --tag-display-limit 0 \
        "$out/zentravox_${version}_$arch.changes" > "$zx_work/lintian.log" 2>&1 ||
    { cat "$zx_work/lintian.log" >&2; fail "lintian reports on the packages"; }
if grep -v '^running with root privileges' "$zx_work/lintian.log" | grep -q .; then
    cat "$zx_work/lintian.log" >&2
    fail "lintian reports on the packages"
fi

# The unpacked kiosk loop takes the unpacked launcher beside it, with no ZENTRAVOX set.
docs=$root/usr/share/doc/zentravox
cp "$docs/examples/launcher.cfg" "$docs/examples/CHANGE.log" "$zx_cwd/"
zx_program=$root/usr/bin/zentravox-kiosk
start_program "$zx_cwd"
wait_for_text '0) Date and Time'
pgrep -xf "$root/usr/bin/zentravox" >/dev/null || fail "the running launcher is not the unpacked one"
send_keys 0
wait_for_text 'Press Enter to return to the launcher.'
send_keys Enter
wait_for_text '0) Date and Time'
send_keys M-x
assert_exit_status 0
assert_terminal_restored
printf 'ok\n'
