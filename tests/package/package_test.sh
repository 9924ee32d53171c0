#!/bin/sh
# The Debian package: cpack -G DEB builds it from the build folder; its control data names a
# maintainer and the packages of every shared library the programs load; unpacked with
# dpkg-deb -x, it holds the programs, the manual pages, the copyright file and the examples, and
# its zentravox-kiosk runs the unpacked launcher on the demo catalogue through one launch and
# back. Its programs are hardened as Debian builds its packages (stack protector, fortified
# functions, PIE, relro and BIND_NOW) and load the shared C++ runtime, and lintian finds nothing
# to report: no error, no warning and no information.
#   sh package_test.sh <build-dir> <source-dir>
build_dir=$(cd "$1" && pwd)
set -- "$build_dir/zentravox" "$2"
. "$(dirname "$0")/../e2e/lib.sh"

(cd "$build_dir" && cpack -G DEB -B "$zx_work/package" > "$zx_work/cpack.log" 2>&1) ||
    { cat "$zx_work/cpack.log" >&2; fail "cpack -G DEB failed"; }
set -- "$zx_work"/package/zentravox_*.deb
[ -f "$1" ] || fail "cpack made no zentravox_*.deb"
package=$1

for field in Package Version Architecture Maintainer Depends Description; do
    [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has no $field field"
done
root=$zx_work/root
dpkg-deb -x "$package" "$root"
# Every shared library the programs load is in a package that this one depends on.
depends=$(dpkg-deb -f "$package" Depends)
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

[ -f "$root/usr/lib/systemd/system/zentravox-kiosk@.service" ] || fail "the package has no kiosk service"
for file in bin/zentravox bin/zentravox-kiosk bin/zentravox-passwd bin/zentravox-check; do
    [ -x "$root/usr/$file" ] || fail "the package has no program /usr/$file"
done
for page in zentravox zentravox-kiosk zentravox-passwd zentravox-check; do
    [ -f "$root/usr/share/man/man1/$page.1.gz" ] || fail "the package has no manual page $page(1)"
done
docs=$root/usr/share/doc/zentravox
for file in copyright changelog.gz examples/launcher.cfg examples/CHANGE.log examples/KIOSK.BAT \
            examples/kiosk/kiosk.conf examples/kiosk/logind.conf examples/kiosk/system.conf \
            examples/kiosk/sysctl.conf examples/kiosk/grub.cfg; do
    [ -f "$docs/$file" ] || fail "the package has no /usr/share/doc/zentravox/$file"
done

# The hardening of dpkg-buildflags, read from each program: the stack protector's and the
# fortified functions' imports, a position-independent executable, read-only relocations bound
# at start-up; and the C++ runtime as the shared library. Builds that are not hardened (Debug,
# the sanitizers) are checked for the runtime only, and their lintian report may name the
# hardening they lack. Debian builds with g++; clang fortifies fewer calls (none of
# zentravox-check's), so its build is not asked for them.
unhardened_tags=hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro,hardening-no-pie
hardened=yes fortified=yes suppressed=
if [ "${ZX_HARDENED:-1}" != 1 ]; then
    hardened=no fortified=no suppressed=--suppress-tags=$unhardened_tags
    printf 'not a hardened build (Debug or sanitizers): its hardening is not checked\n'
elif [ "${ZX_CXX_COMPILER_ID:-GNU}" != GNU ]; then
    fortified=no suppressed=--suppress-tags=hardening-no-fortify-functions
    printf 'built with %s, not g++: the fortified functions are not checked\n' "$ZX_CXX_COMPILER_ID"
fi
for program in zentravox zentravox-passwd zentravox-check; do
    file=$root/usr/bin/$program
    dynamic=$(readelf -d -W "$file")
    printf '%s\n' "$dynamic" | grep -q 'NEEDED.*\[libstdc++\.so\.' ||
        fail "$program does not load the shared C++ runtime (libstdc++) but carries its own"
    [ "$hardened" = yes ] || continue
    imports=$(readelf --dyn-syms -W "$file" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
    printf '%s\n' "$imports" | grep -qx '__stack_chk_fail' ||
        fail "$program has no stack protector (imports no __stack_chk_fail)"
    if [ "$fortified" = yes ]; then
        printf '%s\n' "$imports" | grep -v '^__stack_chk_fail$' | grep -q '^__.*_chk$' ||
            fail "$program calls no fortified function (_FORTIFY_SOURCE): no __*_chk import"
    fi
    printf '%s\n' "$dynamic" | grep -q 'FLAGS_1.*PIE' || fail "$program is not a PIE"
    printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' ||
        fail "$program is not linked with -z now (no BIND_NOW)"
    readelf -l -W "$file" | grep -q GNU_RELRO || fail "$program is not linked with -z relro"
done

# shellcheck disable=SC2086
lintian --fail-on error,warning,info --display-info --tag-display-limit 0 $suppressed "$package" \
        > "$zx_work/lintian.log" 2>&1 ||
    { cat "$zx_work/lintian.log" >&2; fail "lintian reports on the package"; }

# The unpacked kiosk loop takes the unpacked launcher beside it, with no ZENTRAVOX set.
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
