#!/bin/sh
# The idle launcher follows launcher.cfg on disk: a file put in place by a rename (as rsync and
# configuration management tools do) and a file rewritten in place show up without a restart,
# with the highlight on the same entry number; a file still being written (its last line without
# a line end) is shown only after it has been quiet for a while. Meanwhile the launcher sleeps.
. "$(dirname "$0")/lib.sh"

catalogue() {
    for name in "$@"; do
        printf '%s|: %s|\r\n' "$name" "$name"
    done
}

catalogue First Second Third > "$zx_cwd/launcher.cfg"
start_program
wait_for_text '2) Third'
send_keys Down Down

# Replaced by a rename: the highlight stays on entry 2, now "Gamma".
catalogue Alpha Beta Gamma Delta > "$zx_cwd/.launcher.cfg.new"
mv "$zx_cwd/.launcher.cfg.new" "$zx_cwd/launcher.cfg"
wait_for_text '3) Delta' '0) Alpha'

# Rewritten in place, and no longer holding entry 3.
catalogue One Two Three > "$zx_cwd/launcher.cfg"
wait_for_text '2) Three'
wait_for_text_gone 'Delta'

# Half written: not shown at once, then after the quiet moment. On a loaded machine the look a
# second later may come after the quiet moment, so the line counts as shown too early only when
# less than two whole seconds have passed.
written_at=$(date +%s)
printf 'Half|: Half|' >> "$zx_cwd/launcher.cfg"
sleep 1
if screen_shows '3) Half' && [ $(($(date +%s) - written_at)) -le 1 ]; then
    fail "a half-written line was shown"
fi
wait_for_text '3) Half'

# Asleep while idle: in a second, the process used (almost) no processor time.
pid=$(program_pid)
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 1
[ $(($(ticks) - before)) -le 5 ] || fail "the idle launcher keeps the processor busy"

# Enter launches the highlighted entry of the new file: entry 2, "Three".
send_keys Enter
assert_exit_status 0
grep -q '^: Three' "$zx_cwd/go.bat" || fail "the launch was not of the highlighted entry: $(cat "$zx_cwd/go.bat")"
printf 'ok\n'
