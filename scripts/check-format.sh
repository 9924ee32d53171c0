#!/bin/sh
# Fails, naming each one, on a C++ file (.cpp, .h) that clang-format 14 with the project's
# .clang-format would change: the files git tracks, or in a copy without git (git archive) every
# such file outside the build trees. `clang-format-14 -i FILE` formats one; a hand-laid table
# stays as it is between "// clang-format off" and "// clang-format on".
set -eu
cd "$(dirname "$0")/.."

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
      sed 's|^\./||' | sort
  fi
}

unformatted=$(sources | while read -r file; do
  clang-format-14 --style=file "$file" | cmp -s - "$file" || printf '%s\n' "$file"
done)
if [ -n "$unformatted" ]; then
  printf '%s\n' "$unformatted" | sed 's/^/not formatted: /'
  echo "check-format: $(printf '%s\n' "$unformatted" | wc -l) files differ from clang-format-14's output" >&2
  exit 1
fi
echo "check-format: every file is formatted"
