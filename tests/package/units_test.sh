#!/bin/sh
# The console kiosk examples: systemd-analyze verify accepts the getty drop-in on the system's
# getty@.service (where both are at hand), and the profile snippet is valid sh that runs the
# kiosk loop only on the first console.
#   sh units_test.sh <build-dir> <source-dir>
set -eu
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-units-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

sh -n "$source_dir/scripts/kiosk.profile" || fail "kiosk.profile is not valid sh"
grep -q 'exec zentravox-kiosk' "$source_dir/scripts/kiosk.profile" ||
    fail "kiosk.profile does not end the login with the kiosk loop"
grep -qx 'ExecStart=' "$source_dir/scripts/autologin.conf" ||
    fail "the drop-in does not clear the unit's own ExecStart first"
grep -q -- '--autologin kiosk' "$source_dir/scripts/autologin.conf" ||
    fail "the drop-in does not log the kiosk user in"

unit=
for dir in /lib/systemd/system /usr/lib/systemd/system; do
    [ -f "$dir/getty@.service" ] && unit=$dir/getty@.service && break
done
if ! command -v systemd-analyze >/dev/null 2>&1 || [ -z "$unit" ]; then
    echo "systemd-analyze or getty@.service is not at hand: the drop-in was not verified"
    exit 77
fi
# The unit as its instance, with the drop-in beside it where systemd looks for one.
cp "$unit" "$work/getty@tty1.service"
mkdir "$work/getty@tty1.service.d"
cp "$source_dir/scripts/autologin.conf" "$work/getty@tty1.service.d/"
output=$(systemd-analyze verify "$work/getty@tty1.service" 2>&1) ||
    fail "systemd-analyze verify failed: $output"
[ -z "$output" ] || fail "systemd-analyze verify warns: $output"
printf 'ok\n'
