#!/usr/bin/env bash
# Builds and runs every test: a normal build and its Debian package, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, and the link and synchronisation tests under ThreadSanitizer. The
# three builds are the presets dev, asan and tsan of CMakePresets.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
cd "$root"
jobs=$(nproc)

run_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
    ctest --preset "$1" -j "$jobs"
}

echo "== include edges between the source folders (no cycle)"
"$root/scripts/include-graph.py"
echo "== normal build"
run_preset dev
echo "== Debian package"
"$root/scripts/package-test.sh" "$root/build"
echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
run_preset asan
echo "== ThreadSanitizer (link, state, simulator, end-to-end)"
run_preset tsan
