#!/bin/sh
# Prints the archives the host's apt uses for a Debian suite's main component, one a line, the
# first of them first: from one-line sources lists, then from deb822 .sources files.
#   sh scripts/host-archive.sh SUITE
set -eu
suite=$1
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n "s/^deb[ \t]\{1,\}\(\[[^]]*\][ \t]\{1,\}\)\{0,1\}\([^ \t]*\)[ \t]\{1,\}${suite}[ \t].*main.*/\2/p" "$file"
done
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" }
        {
            uri = ""; wanted = 0; main = 0
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^URIs:/) { split(substr($i, 6), u, " "); uri = u[1] }
                if ($i ~ /^Suites:/ && (" " substr($i, 8) " ") ~ (" " suite " ")) wanted = 1
                if ($i ~ /^Components:/ && $i ~ / main( |$)/) main = 1
            }
            if (uri != "" && wanted && main) print uri
        }' "$file"
done
