#!/bin/sh
# scripts/KIOSK.BAT in a real DOS shell: DOSBox runs the loop with a stand-in launcher
# (standin.asm, assembled here with nasm) that logs where each round runs and, per round, leaves
# a go.bat written by the launcher's own writer or none (Alt-X). Headless: SDL's dummy drivers.
#   sh kiosk_bat_test.sh <source-dir> <writegobat>
set -euf
source_dir=$1
writegobat=$2
for tool in dosbox nasm; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "skipped: no $tool (sh scripts/install-packages.sh test installs it)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-kiosk-bat-XXXXXX")
dosbox_pid=
cleanup() {
    [ -z "$dosbox_pid" ] || kill "$dosbox_pid" 2>/dev/null || true
    [ -n "${ZX_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

# A failed case shows the log and the screen, and the other cases still run.
failures=0
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    for file in KIOSKLOG.TXT SCREEN.TXT; do
        [ -f "$work/c/$file" ] || continue
        printf -- '--- %s:\n' "$file" >&2
        tr -d '\r' < "$work/c/$file" | sed '/^ *$/d' | head -n 40 >&2
    done
    failures=$((failures + 1))
}

nasm -f bin -o "$work/ZENTRAVX.EXE" "$source_dir/tests/dos/standin.asm"
nasm -f bin -DVISITED_PROGRAM -o "$work/VISIT.COM" "$source_dir/tests/dos/standin.asm"
nasm -f bin -DSCREEN_DUMP -o "$work/SCREEN.COM" "$source_dir/tests/dos/standin.asm"

# The host directory of a DOS directory: C: is writable, D: a read-only (CD-ROM) drive.
host_dir() {
    drive=$(printf '%s' "$1" | cut -c1 | tr CD cd)
    rest=$(printf '%s' "$1" | cut -c3- | tr '\\' / | tr '[:lower:]' '[:upper:]')
    printf '%s/%s%s' "$work" "$drive" "$rest"
}

# Lays out fresh drives: the launcher and the program on C:\BIN beside KIOSK.BAT, the
# catalogue directory and the programs' directories.
fresh_drives() {
    rm -rf "$work/c" "$work/d"
    mkdir -p "$work/c/BIN" "$work/c/GAMES/X" "$work/d" "$(host_dir "$1")"
    cp "$work/ZENTRAVX.EXE" "$work/VISIT.COM" "$work/SCREEN.COM" "$work/c/BIN/"
    cp "$source_dir/scripts/KIOSK.BAT" "$work/c/BIN/"
}

# write_go_bat FILE ENTRY: a go.bat for ENTRY, "PATH>COMMAND"; "-" (Alt-X) writes none.
write_go_bat() {
    [ "$2" = - ] && return 0
    "$writegobat" "$1" "${2%%>*}" "${2#*>}"
}

# run_loop CATALOGUE ARGUMENT: starts DOSBox in the catalogue directory, runs KIOSK.BAT with
# ARGUMENT there, logs the directory it ended in and copies the screen to C:\SCREEN.TXT. A loop
# that goes round and round is stopped once the stand-in says so.
run_loop() {
    drive=$(printf '%s' "$1" | cut -c1-2)
    cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/c"
mount d "$work/d" -t cdrom
set PATH=Z:\\;C:\\BIN
cls
$drive
cd $1
call C:\\BIN\\KIOSK.BAT $2
echo loop ended>> C:\\KIOSKLOG.TXT
cd >> C:\\KIOSKLOG.TXT
C:\\BIN\\SCREEN.COM
exit
CONF
    HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
        dosbox -conf "$work/dosbox.conf" -exit -noconsole < /dev/null > "$work/dosbox.out" 2>&1 &
    dosbox_pid=$!
    while kill -0 "$dosbox_pid" 2>/dev/null; do
        if grep -q 'too many rounds' "$work/c/KIOSKLOG.TXT" 2>/dev/null; then
            kill "$dosbox_pid" 2>/dev/null || true
            break
        fi
        sleep 0.2
    done
    wait "$dosbox_pid" || true
    dosbox_pid=
    [ -f "$work/c/KIOSKLOG.TXT" ] ||
        { printf '%s: DOSBox ran nothing:\n' "$case_name" >&2; cat "$work/dosbox.out" >&2; exit 1; }
}

# The log a sound loop leaves: each round's launcher in the catalogue directory, each launched
# program in its own directory (or in the catalogue's when it has none), the end back home.
expected_log() {
    catalogue=$1; shift
    for round; do
        printf 'launcher %s\n' "$catalogue"
        if [ "$round" = - ]; then
            echo quit
        else
            echo launch
            path=${round%%>*}
            printf 'program %s\n' "${path:-$catalogue}"
        fi
    done
    echo 'loop ended'
    printf '%s\n' "$catalogue"
}

# A field of the table without the blanks around it; backslashes stay as they are.
trim() { printf '%s' "$1" | sed 's/^ *//; s/ *$//'; }

# Each case: the catalogue directory (on C:, or on the read-only D:), KIOSK's argument, the go.bat
# left over from an earlier run ("-" for none), the launcher's rounds (a go.bat each, or "-" for
# Alt-X) and what the screen must say at the end ("-" for nothing in particular).
while IFS='|' read -r case_name catalogue argument old_go_bat rounds says; do
    case_name=$(trim "$case_name") catalogue=$(trim "$catalogue") argument=$(trim "$argument")
    old_go_bat=$(trim "$old_go_bat") says=$(trim "$says")
    [ -n "$case_name" ] && [ "${case_name#\#}" = "$case_name" ] || continue
    fresh_drives "$catalogue"
    write_go_bat "$(host_dir "$catalogue")/GO.BAT" "$old_go_bat"
    n=0
    for round in $rounds; do
        n=$((n + 1))
        write_go_bat "$(host_dir "$catalogue")/PLAN$n.BAT" "$round"
    done
    run_loop "$catalogue" "$argument"
    tr -d '\r' < "$work/c/KIOSKLOG.TXT" > "$work/log"
    # shellcheck disable=SC2086 # one word a round
    if ! expected_log "$catalogue" $rounds | cmp -s - "$work/log"; then
        fail "$case_name: the loop did not go launch, program, back, ..., end; expected:
$(expected_log "$catalogue" $rounds)"
    fi
    tr -d '\r' < "$work/c/SCREEN.TXT" > "$work/screen"
    if [ "$says" != - ] && ! grep -qF "$says" "$work/screen"; then
        fail "$case_name: the screen does not say \"$says\""
    fi
    # The loop's own commands are all ones this shell has (go.bat's PROMPT is not).
    if [ "${rounds#*>}" = "$rounds" ] && grep -q 'Illegal command' "$work/screen"; then
        fail "$case_name: the loop ran a command that DOSBox's shell does not have"
    fi
done <<'CASES'
# A launch into a working directory, the way back, Alt-X.
launch and back    | C:\CAT | C:\CAT | - | C:\GAMES\X>VISIT.COM - | -
# Entries with and without a directory, one after another.
rounds in a row    | C:\CAT | C:\CAT | - | C:\GAMES\X>VISIT.COM >VISIT.COM C:\GAMES>VISIT.COM - | -
# The catalogue at the root of its drive.
catalogue at root  | C:\    | C:\    | - | C:\GAMES\X>VISIT.COM - | -
# An old go.bat that can be removed is never run: Alt-X ends the loop.
old go.bat         | C:\CAT | C:\CAT | C:\GAMES\X>VISIT.COM | - | -
# One on a read-only disk cannot be told from a new one: the loop runs nothing and says why.
stuck go.bat       | D:\CAT | D:\CAT | C:\GAMES\X>VISIT.COM | | go.bat cannot be removed
# DOSBox's shell has no PROMPT to tell the current directory by: the loop asks for it.
no directory given | C:\CAT |        | - | | give the catalogue directory
CASES
[ "$failures" = 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
echo "KIOSK.BAT ran every round in the catalogue directory"
