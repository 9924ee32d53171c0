#!/bin/sh
# Every shared library a program names (its NEEDED entries) is mapped at start and costs the
# machine resident pages from then on, whether the program calls into it or not. The program
# names only the libraries given here (by their names before ".so"); any other fails.
#   sh loaded_libraries.sh <program> <library>...
set -eu
program=$1
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || { echo "FAIL: no NEEDED entries read from $program" >&2; exit 1; }
status=0
for library in $needed; do
    name=${library%%.so*}
    allowed=no
    for wanted in "$@"; do
        [ "$name" = "$wanted" ] && allowed=yes
    done
    if [ "$allowed" = no ]; then
        echo "FAIL: $program loads $library at start" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "loads only:" $needed
exit "$status"
