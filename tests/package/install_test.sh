#!/bin/sh
# cmake --install with a prefix and DESTDIR puts every file in its GNU place under both, and
# the installed zentravox-kiosk knows the installation's launcher: started through a link
# elsewhere, with no ZENTRAVOX and no launcher on the PATH, it still runs that one. It tells the
# project's version, and the kiosk service runs it from the installation's bin folder.
#   sh install_test.sh <build-dir> <source-dir>
set -eu
build_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

prefix=$work/opt/zentravox
DESTDIR=$work/stage cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
(cd "$work/stage$prefix" && find . -type f | LC_ALL=C sort) > "$work/installed"
cat > "$work/expected" <<'LIST'
./bin/zentravox
./bin/zentravox-check
./bin/zentravox-kiosk
./bin/zentravox-passwd
./lib/systemd/system/zentravox-kiosk@.service
./share/doc/zentravox/README.md
./share/doc/zentravox/examples/CHANGE.log
./share/doc/zentravox/examples/KIOSK.BAT
./share/doc/zentravox/examples/ansible/inventory.ini
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/defaults/main.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/handlers/main.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/tasks/catalogue.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/tasks/journal_upload.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/tasks/main.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/tasks/packages.yml
./share/doc/zentravox/examples/ansible/roles/zentravox_kiosk/templates/journal-upload.service.j2
./share/doc/zentravox/examples/ansible/site.yml
./share/doc/zentravox/examples/kiosk/grub.cfg
./share/doc/zentravox/examples/kiosk/kiosk.conf
./share/doc/zentravox/examples/kiosk/logind.conf
./share/doc/zentravox/examples/kiosk/sysctl.conf
./share/doc/zentravox/examples/kiosk/system.conf
./share/doc/zentravox/examples/launcher.cfg
./share/man/man1/zentravox-check.1.gz
./share/man/man1/zentravox-kiosk.1.gz
./share/man/man1/zentravox-passwd.1.gz
./share/man/man1/zentravox.1.gz
LIST
diff "$work/expected" "$work/installed" > "$work/diff" ||
    { cat "$work/diff" >&2; fail "the installation holds other files"; }
[ -x "$work/stage$prefix/bin/zentravox-kiosk" ] || fail "zentravox-kiosk is not executable"
grep -qx "installed_launcher='$prefix/bin/zentravox'" "$work/stage$prefix/bin/zentravox-kiosk" ||
    fail "zentravox-kiosk does not name the launcher under the prefix"
grep -q "^ExecStart=$prefix/bin/zentravox-kiosk " "$work/stage$prefix/lib/systemd/system/zentravox-kiosk@.service" ||
    fail "the kiosk service does not run the zentravox-kiosk of the prefix"
version=$(sed -n 's/^project(zentravox VERSION \([^ ]*\) .*/\1/p' "$2/CMakeLists.txt")
[ "$("$work/stage$prefix/bin/zentravox-kiosk" --version)" = "zentravox-kiosk (Zentravox Launcher) $version" ] ||
    fail "zentravox-kiosk --version says: $("$work/stage$prefix/bin/zentravox-kiosk" --version)"

# Installed for real under the prefix: the kiosk loop found through a link has only the
# installation's own path to go by. Without a terminal the launcher ends at once with status
# 1, after saying so, which shows that it was found and started.
cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mkdir "$work/elsewhere" "$work/catalogue"
ln -s "$prefix/bin/zentravox-kiosk" "$work/elsewhere/kiosk"
status=0
env -u ZENTRAVOX PATH=/usr/bin:/bin "$work/elsewhere/kiosk" "$work/catalogue" \
    < /dev/null > "$work/out" 2>&1 || status=$?
if grep -q 'cannot find the launcher' "$work/out"; then
    fail "the installed kiosk loop did not find the installed launcher"
fi
[ "$status" = 1 ] || fail "the kiosk loop ended with $status: $(cat "$work/out")"
printf 'ok\n'
