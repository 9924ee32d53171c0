#!/bin/sh
# Builds the benchmarks and runs them all: the launcher in a pseudo-terminal beside dialog and
# whiptail (installed first when missing), under callgrind for the instructions of a key, and the
# catalogue file and changelog benchmarks; then prints one table of every figure against its
# target. Arguments go to terminal_bench.py (for a quick run: --runs 1 --idle 1).
set -eu
cd "$(dirname "$0")/.."
out=build-bench
sh bench/setup.sh
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DZX_BUILD_BENCH=ON -DZX_BUILD_TESTS=OFF -DZX_WERROR=OFF >/dev/null
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
python3 bench/terminal_bench.py --program "$out/zentravox" --source . \
  --catalogue-bench "$out/bench/bench_catalogue" --changelog-bench "$out/bench/bench_changelog" \
  --start-floor "$out/bench/bench_start_floor" "$@"
