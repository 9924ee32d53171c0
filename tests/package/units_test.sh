#!/bin/sh
# The console kiosk's systemd unit, as installed under a prefix: systemd-analyze verify accepts
# it as the instance for tty1 with the settings drop-in beside it (and sees a mistake in the
# drop-in), it holds what keeps a shell off the console and a visitor from reaching a start
# limit, and the lock-down examples hold what they are for.
#   sh units_test.sh <build-dir> <source-dir>
set -eu
build_dir=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-units-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$work/prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
unit=$work/prefix/lib/systemd/system/zentravox-kiosk@.service
examples=$work/prefix/share/doc/zentravox/examples/kiosk

# Each file, and a line it must hold.
while IFS='|' read -r file line; do
    grep -qxF -- "$line" "$file" || fail "$(basename "$file") has no line: $line"
done <<LINES
$unit|ExecStart=$work/prefix/bin/zentravox-kiosk --sandbox \$ZENTRAVOX_KIOSK_SANDBOX_OPTIONS --idle-timeout=\${ZENTRAVOX_KIOSK_IDLE_TIMEOUT} \${ZENTRAVOX_KIOSK_DIRECTORY}
$unit|NoNewPrivileges=yes
$unit|ProtectSystem=strict
$unit|TTYPath=/dev/%I
$unit|StandardInput=tty
$unit|Conflicts=getty@%i.service
$unit|Restart=always
$unit|StartLimitIntervalSec=0
$examples/kiosk.conf|User=kiosk
$examples/kiosk.conf|Environment=ZENTRAVOX_KIOSK_DIRECTORY=/var/lib/zentravox-kiosk
$examples/kiosk.conf|Environment=ZENTRAVOX_KIOSK_IDLE_TIMEOUT=900
$examples/logind.conf|NAutoVTs=0
$examples/logind.conf|ReserveVT=0
$examples/system.conf|CtrlAltDelBurstAction=none
$examples/sysctl.conf|kernel.sysrq = 0
$examples/grub.cfg|    GRUB_TIMEOUT=0
LINES
# A PAM session would have logind move the loop and the launcher out of the service's control
# group, where neither the stop nor the device rules reach them.
! grep -q '^PAMName=' "$unit" || fail "the unit opens a PAM session: $(grep '^PAMName=' "$unit")"

if ! command -v systemd-analyze >/dev/null 2>&1; then
    echo "systemd-analyze is not at hand: the unit was not verified"
    exit 77
fi
# The unit as its instance, with the drop-in beside it where systemd looks for one.
verify() {
    rm -rf "$work/units"
    mkdir -p "$work/units/zentravox-kiosk@tty1.service.d"
    cp "$unit" "$work/units/zentravox-kiosk@tty1.service"
    cp "$1" "$work/units/zentravox-kiosk@tty1.service.d/kiosk.conf"
    systemd-analyze verify --man=no "$work/units/zentravox-kiosk@tty1.service" 2>&1
}
output=$(verify "$examples/kiosk.conf") || fail "systemd-analyze verify failed: $output"
[ -z "$output" ] || fail "systemd-analyze verify warns: $output"
# The owner's folder and device of the example, given to the programs, are as sound.
sed 's/^#\([A-Z]\)/\1/' "$examples/kiosk.conf" > "$work/documents.conf"
output=$(verify "$work/documents.conf") || fail "systemd-analyze verify failed on the documents folder: $output"
[ -z "$output" ] || fail "systemd-analyze verify warns on the documents folder: $output"
sed 's/^User=/Usr=/' "$examples/kiosk.conf" > "$work/mistaken.conf"
output=$(verify "$work/mistaken.conf") || :
case $output in *Usr*) ;; *) fail "systemd-analyze verify did not read the drop-in: $output" ;; esac

# How much of the system the session is exposed to, as systemd rates it: "OK" (3.0 or lower)
# with the example drop-in, and with the documents folder and device given.
for drop_in in "$examples/kiosk.conf" "$work/documents.conf"; do
    verify "$drop_in" > /dev/null || :
    rating=$(systemd-analyze security --offline=true "$work/units/zentravox-kiosk@tty1.service" 2>&1 |
        sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\) .*/\1/p')
    [ -n "$rating" ] || fail "systemd-analyze security gave no rating with $(basename "$drop_in")"
    awk -v r="$rating" 'BEGIN { exit !(r <= 3.0) }' ||
        fail "systemd-analyze security rates the unit $rating with $(basename "$drop_in"), above 3.0"
    printf 'exposure with %s: %s\n' "$(basename "$drop_in")" "$rating"
done
printf 'ok\n'
