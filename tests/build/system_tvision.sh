# The build against an installed framework (-DZX_SYSTEM_TVISION=ON). A stand-in package provides
# tvision::tvision from the bundled layer already built (tests/reference builds on the real
# framework where its sources are at hand); the check is the build's own wiring: the bundled layer is not built again, the application libraries
# compile and link through tvision::tvision alone, and the tests, which need the bundled layer's
# headless driver, are left out.
#   sh system_tvision.sh <source-dir> <bundled-library> <bundled-include-dir>
set -eu

source_dir=$1
library=$2
include_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-systv-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

mkdir -p "$work/prefix/lib/cmake/tvision"
cat > "$work/prefix/lib/cmake/tvision/tvisionConfig.cmake" <<CONFIG
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
add_library(tvision::tvision STATIC IMPORTED)
set_target_properties(tvision::tvision PROPERTIES
  IMPORTED_LOCATION "$library"
  INTERFACE_INCLUDE_DIRECTORIES "$include_dir"
  INTERFACE_LINK_LIBRARIES "\${CURSES_LIBRARIES}")
CONFIG

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$source_dir" -B "$work/build" -DZX_SYSTEM_TVISION=ON \
      -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure"; }
targets=$(cmake --build "$work/build" --target help)
for wanted in zentravox zx_info zx_app; do
    echo "$targets" | grep -q "^\.\.\. $wanted\$" || fail "no target $wanted"
done
for unwanted in tvision test_info test_tvision_core; do
    if echo "$targets" | grep -q "^\.\.\. $unwanted\$"; then
        fail "target $unwanted is built with an installed framework"
    fi
done
cmake --build "$work/build" --target zx_info zx_launcher -j4 > "$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "zx_info or zx_launcher does not build against tvision::tvision"; }
echo "ok"
