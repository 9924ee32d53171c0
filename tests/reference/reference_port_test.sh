#!/bin/sh
# The application on the real framework: builds the public Turbo Vision port (read-only, in
# ZX_SHARED_DIR/reference/tvision, ZX_SHARED_DIR being ../shared beside the source tree unless set)
# out of tree, builds the whole application against it with warnings as errors, then drives both
# builds through the same seven screens in tmux (capture_screens.sh) and compares them cell by cell,
# attributes included (screencells.py). Differences the two may keep are in allowed-differences.txt,
# each with its reason.
#   sh reference_port_test.sh <bundled-build-dir> <work-dir>
# <bundled-build-dir> holds the zentravox and zentravox-passwd of the bundled layer; <work-dir>
# keeps the port's build and the application's, so that a second run builds only what changed.
# ZX_JOBS sets the number of build jobs (default: one per core). Exit status 77, with one line,
# where the port is absent.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
bundled=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
port=${ZX_SHARED_DIR:-$source_dir/../shared}/reference/tvision
jobs=${ZX_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$port/CMakeLists.txt" ]; then
    echo "skipped: no reference framework at $port (set ZX_SHARED_DIR)"
    exit 77
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a build step quietly; its output is shown when it fails.
step() {
    what=$1
    shift
    "$@" > "$work/step.log" 2>&1 || { cat "$work/step.log" >&2; fail "$what"; }
}

step "configure the reference framework" \
    cmake -S "$port" -B "$work/tv" -DTV_BUILD_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$work/install"
step "build the reference framework" cmake --build "$work/tv" -j "$jobs"
step "install the reference framework" cmake --install "$work/tv"
step "configure the application on the reference framework" \
    cmake -S "$source_dir" -B "$work/app" -DZX_SYSTEM_TVISION=ON -DZX_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DCMAKE_PREFIX_PATH="$work/install"
step "build the application on the reference framework (warnings are errors)" \
    cmake --build "$work/app" -j "$jobs"

rm -rf "$work/screens"
for build in bundled reference; do
    case $build in
    bundled) program=$bundled/zentravox ;;
    reference) program=$work/app/zentravox ;;
    esac
    sh "$source_dir/tests/reference/capture_screens.sh" "$program" "$source_dir" \
        "$work/screens/$build" > /dev/null || fail "the $build build did not reach every screen"
done
python3 "$here/screencells.py" "$work/screens/bundled" "$work/screens/reference" \
    "$here/allowed-differences.txt" launcher password manager editor refocused changelog about
