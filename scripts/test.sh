#!/usr/bin/env bash
# Builds and runs every test: a normal build and its Debian package, the Windows build with its checks
# under Wine, an AddressSanitizer + UndefinedBehaviorSanitizer build, and the link and synchronisation
# tests under ThreadSanitizer. The three Linux builds are the presets dev, asan and tsan of
# CMakePresets.json.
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
echo "== Windows build (mingw-w64) and its checks under Wine against the normal build"
"$root/scripts/build-windows.sh" "$root/build-windows"
"$root/scripts/wine-check.sh" "$root/build" "$root/build-windows"
echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
run_preset asan
echo "== ThreadSanitizer (link, state, simulator, end-to-end)"
run_preset tsan
