#!/bin/sh
# --version and --help of zentravox and zentravox-passwd: alone, each prints its text on
# standard output and ends with status 0 without touching the terminal (status 1 when the text
# cannot be written). The launcher ignores every other argument list, these options among others
# included, and starts as it always does; zentravox-passwd refuses other arguments (status 2).
. "$(dirname "$0")/lib.sh"

passwd=$(dirname "$zx_program")/zentravox-passwd
version=$(sed -n 's/^project(zentravox VERSION \([^ ]*\).*/\1/p' "$zx_source/CMakeLists.txt")
[ -n "$version" ] || fail "no version in $zx_source/CMakeLists.txt"

# Runs the command without a terminal; its status goes to $status, its output to out and err.
run() {
    status=0
    "$@" < /dev/null > "$zx_work/out" 2> "$zx_work/err" || status=$?
}

# program | argument | first line of standard output
while IFS='|' read -r program argument first; do
    run "$program" "$argument"
    [ "$status" = 0 ] || fail "$program $argument: status $status: $(cat "$zx_work/err")"
    [ "$(head -n 1 "$zx_work/out")" = "$first" ] ||
        fail "$program $argument began with: $(head -n 1 "$zx_work/out")"
    [ ! -s "$zx_work/err" ] || fail "$program $argument wrote to standard error: $(cat "$zx_work/err")"
    status=0
    "$program" "$argument" < /dev/null > /dev/full 2> "$zx_work/err" || status=$?
    [ "$status" = 1 ] && grep -q 'write error' "$zx_work/err" ||
        fail "$program $argument to a full disk: status $status: $(cat "$zx_work/err")"
done <<CASES
$zx_program|--version|zentravox (Zentravox Launcher) $version
$zx_program|--help|Usage: zentravox
$passwd|--version|zentravox-passwd (Zentravox Launcher) $version
$passwd|--help|Usage: zentravox-passwd [--remove]
$passwd|-h|Usage: zentravox-passwd [--remove]
CASES

# Anything else is no option of the launcher's: it starts, and without a terminal that ends at
# once with status 1 and the reason, not with a version or a help text.
for arguments in '--version --help' '--help x' '-V' '--versio' '--HELP' '-h' '--version='; do
    # shellcheck disable=SC2086
    run "$zx_program" $arguments
    [ "$status" = 1 ] || fail "zentravox $arguments: status $status, expected the launcher's 1"
    [ ! -s "$zx_work/out" ] || fail "zentravox $arguments answered: $(cat "$zx_work/out")"
done
run "$passwd" --version --help
[ "$status" = 2 ] && grep -q '^Usage: zentravox-passwd' "$zx_work/err" ||
    fail "zentravox-passwd --version --help: status $status: $(cat "$zx_work/err")"

# On a terminal the launcher starts with an ignored --version and shows its list.
printf 'Date and Time|date|\r\n' > "$zx_cwd/launcher.cfg"
start_program --version --help
wait_for_text '0) Date and Time'
send_keys M-x
assert_exit_status 0
printf 'ok\n'
