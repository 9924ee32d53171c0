#!/bin/sh
# Installs what the build needs (scripts/packages/run.txt), builds the launcher and starts it on
# the bundled demo catalogue, in the kiosk loop: a program started from the launcher runs, and
# the launcher comes back when it ends. Alt-X ends the loop.
# The demo runs in a copy of demo/ (build/demo), so saving in the configuration manager leaves
# the bundled files alone; remove build/demo to start again from them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sh "$root/scripts/install-packages.sh" run
# The tests are built too where their packages are installed, so that ctest in build/ runs them.
cmake -S "$root" -B "$root/build" -DZX_BUILD_TESTS=AUTO >/dev/null
cmake --build "$root/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
if [ ! -d "$root/build/demo" ]; then
  mkdir -p "$root/build/demo"
  cp "$root/demo/launcher.cfg" "$root/demo/CHANGE.log" "$root/build/demo/"
fi
ZENTRAVOX="$root/build/zentravox" exec sh "$root/scripts/kiosk.sh" "$root/build/demo"
