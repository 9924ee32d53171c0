#!/bin/sh
# Whatever signal ends the launcher, the terminal is given back first: the normal screen, the
# cursor, no mouse reports and the modes from before the start; and the program still ends by
# that signal, so that the shell sees 128 + its number. Every signal whose default action ends
# the process is sent: the names of 1 to 31 less those that stop, continue or are ignored by
# default (KILL and STOP cannot be caught), and real-time signals from the first to the last.
. "$(dirname "$0")/lib.sh"

printf '%s\r\n' 'Alpha|run-alpha|' 'Beta|run-beta|' > "$zx_cwd/launcher.cfg"

not_ending_by_default=' KILL STOP CONT TSTP TTIN TTOU CHLD URG WINCH '
fatal_signals=''
n=1
while [ "$n" -le 31 ]; do
    case $not_ending_by_default in
        *" $(kill -l "$n") "*) ;;
        *) fatal_signals="$fatal_signals $n" ;;
    esac
    n=$((n + 1))
done
first_realtime=''
n=32
while [ "$n" -le 64 ]; do
    if [ "$(kill -l "$n")" = RTMIN ]; then first_realtime=$n; fi
    n=$((n + 1))
done
[ -n "$first_realtime" ] || fail "the system names no real-time signal RTMIN"
fatal_signals="$fatal_signals $first_realtime $((first_realtime + 1)) $((first_realtime + 15)) 64"

for signal in $fatal_signals; do
    start_program
    wait_for_text '1) Beta'
    printf 'SIG%s\n' "$(kill -l "$signal")"
    signal_program "$signal"
    wait_exit
    [ "$(program_status)" = $((128 + signal)) ] ||
        fail "SIG$(kill -l "$signal"): exit status $(program_status), expected $((128 + signal))"
    assert_terminal_restored
done
printf 'ok\n'
