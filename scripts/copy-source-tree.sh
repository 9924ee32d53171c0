#!/bin/sh
# Copies the source tree as a commit of it would hold it, so that a package built from the copy
# is built from the sources alone: the files git knows or would add (not the ignored build
# folders); a tree without git (an exported one) is copied whole but for what .gitignore names
# (build folders, caches of tools and of Python).
#   sh scripts/copy-source-tree.sh SOURCE-DIR DESTINATION-DIR
set -eu
source_dir=$1
destination=$2
mkdir -p "$destination"
if git -C "$source_dir" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    # Files deleted from the work tree but not yet from git's index are left out.
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for file; do [ -e "$file" ] && printf "%s\n" "$file"; done' sh |
        tar -cf - --no-recursion -T -) | tar -xf - -C "$destination"
else
    (cd "$source_dir" && tar -cf - --exclude='./build*' --exclude='./obj-*' --exclude='./.cache' \
        --exclude='__pycache__' --exclude='compile_commands.json' .) |
        tar -xf - -C "$destination"
fi
