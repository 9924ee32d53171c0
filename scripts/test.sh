#!/bin/sh
# Installs what the tests need (scripts/packages/run.txt and test.txt), checks that every C++
# file is formatted (scripts/check-format.sh), builds the launcher and runs the whole test suite:
# with g++, with clang++, and with g++ under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz harnesses once with clang; last, clang-tidy over the whole tree (scripts/tidy.sh).
# After the g++ suite, the application is built on the real framework port and compared on screen
# with the g++ build (tests/reference; ZX_SHARED_DIR says where the port's folder is).
# Warnings are errors; the g++ suite is built optimised (Release), where the optimiser's own
# warnings show. Build trees go to build-test/.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-packages.sh run test
echo "=== clang-format"
sh scripts/check-format.sh
jobs=$(nproc 2>/dev/null || echo 2)
out=build-test

run_suite() {
  name=$1; shift
  echo "=== $name"
  cmake -S . -B "$out/$name" -DZX_WERROR=ON -DZX_BUILD_TESTS=ON "$@" >/dev/null
  cmake --build "$out/$name" -j "$jobs"
  ctest --test-dir "$out/$name" --output-on-failure -j "$jobs"
}

run_suite gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release
# The application on the real framework port, built once into build-test/reference and compared
# on screen with the g++ build above; skipped, with one line, where the port is absent.
echo "=== reference framework"
reference_status=0
sh tests/reference/reference_port_test.sh "$out/gcc" "$out/reference" || reference_status=$?
[ "$reference_status" = 0 ] || [ "$reference_status" = 77 ] || exit "$reference_status"
run_suite clang -DCMAKE_CXX_COMPILER=clang++
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DCMAKE_CXX_COMPILER=g++ -DZX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The fuzz harnesses, once over their seed corpora (scripts/fuzz.sh runs them for longer).
run_suite fuzz -DCMAKE_CXX_COMPILER=clang++ -DZX_FUZZ=ON -DZX_BUILD_TESTS=OFF
echo "=== clang-tidy"
sh scripts/tidy.sh
echo "all test suites passed"
