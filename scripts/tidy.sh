#!/bin/sh
# Runs clang-tidy 14 with the checks of .clang-tidy over every source file the build compiles
# (the application, tvision/, tests/ with the fuzz harnesses, bench/) and fails on any finding,
# listing each once. The compile commands come from a CMake tree configured here, with clang,
# in build-tidy/ (nothing is built):
#   sh scripts/tidy.sh [REGEX...]
# A REGEX limits the run to the source files whose paths match it (run-clang-tidy's own
# arguments), e.g. sh scripts/tidy.sh 'launcher/'. ZX_TIDY_JOBS sets the number of processes
# (default: one per core).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-packages.sh run test
jobs=${ZX_TIDY_JOBS:-$(nproc 2>/dev/null || echo 2)}
out=build-tidy

cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DZX_BUILD_TESTS=ON -DZX_BUILD_BENCH=ON -DZX_FUZZ=ON >/dev/null
status=0
run-clang-tidy-14 -j "$jobs" -p "$out" -quiet "$@" >"$out/tidy.log" 2>&1 || status=$?
# A header's finding is reported once for each file that includes it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$out/tidy.log" | grep -E ': (warning|error): ' | sort -u || true)
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo "tidy: $(printf '%s\n' "$findings" | wc -l) findings (the whole output: $out/tidy.log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  tail -n 20 "$out/tidy.log" >&2
  echo "tidy: run-clang-tidy-14 failed with status $status (the whole output: $out/tidy.log)" >&2
  exit 1
fi
echo "tidy: no findings"
