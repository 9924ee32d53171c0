#!/bin/sh
# Builds the libFuzzer harnesses with clang and runs each for the given seconds (default 60),
# starting from its seed corpus in tests/fuzz/corpus/<name>/. New inputs go to
# build-fuzz/corpus/<name>/, crashes and failed checks to build-fuzz/findings/<name>/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
# The file harnesses write a file per input (and the catalogue's save syncs it): on a memory file
# system they run many times faster.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DZX_FUZZ=ON -DZX_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j 8
for harness in "$out"/tests/fuzz/*_fuzz; do
  name=$(basename "$harness" _fuzz)
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  echo "=== $name: $seconds s"
  "$harness" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "tests/fuzz/corpus/$name"
done
