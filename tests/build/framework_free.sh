#!/bin/sh
# Every header and source of the given folders compiles with nothing but the source tree on the
# include path, and includes no header of the framework (bundled or installed): the file layer,
# the catalogue and the catalogue check stand without it.
#   sh framework_free.sh <c++ compiler> <source root> <folder>...
set -eu

compiler=$1
root=$2
shift 2

failed=0
for folder in "$@"; do
    for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
        [ -e "$file" ] || continue
        # -H lists every header the compiler opens, one a line, on standard error.
        if ! headers=$("$compiler" -std=c++17 -fsyntax-only -H -I "$root" -DZX_VERSION='"0"' \
                           -x c++ "$file" 2>&1); then
            echo "FAIL: $folder/${file##*/} does not compile without the framework:" >&2
            printf '%s\n' "$headers" | grep -v '^\.' >&2
            failed=1
        elif printf '%s\n' "$headers" | grep -q '/tvision/'; then
            echo "FAIL: $folder/${file##*/} includes the framework:" >&2
            printf '%s\n' "$headers" | grep '/tvision/' >&2
            failed=1
        fi
    done
done
[ "$failed" = 0 ] && echo "compiled without the framework: $*"
exit "$failed"
