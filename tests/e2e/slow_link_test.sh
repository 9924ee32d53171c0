#!/bin/sh
# Sequences that reach the launcher slowly or at length act as no key: a key sequence whose rest
# comes 100 ms after its start (as on a slow link) is that key, not its letters, and an OSC
# string far longer than any buffer is dropped whole, up to its end. Nothing of them launches an
# entry, and the keys typed afterwards work as usual.
. "$(dirname "$0")/lib.sh"

write_numbered_catalogue 20
esc=$(printf '\033')

start_program
wait_for_text 'j) Program 19'
for split in '[|B' 'O|B' '[1;5|C' '[2|~'; do
    type_text "$esc${split%|*}"
    sleep 0.1
    type_text "${split#*|}"
done
type_text "$esc]0;$(printf 'A%.0s' $(seq 4200))$esc\\"
type_text "$esc]0;$(printf 'B%.0s' $(seq 9000))$(printf '\007')"
assert_nothing_launched "a slow or long sequence"
assert_hotkey_launches 3
printf 'ok\n'
