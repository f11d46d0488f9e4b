#!/usr/bin/env bash
# Cross-builds the core, dsptune-cli, dsptune-sim and the core's tests for 64-bit Windows with Debian's
# mingw-w64 into build-windows/ (or DIR): scripts/build-windows.sh [DIR]. Installs what it needs first.
# GoogleTest (Debian's sources in /usr/src/googletest) and pugixml (Debian's source package, fetched
# with apt-get source through a source list of this build's own) are built with the same compiler into
# DIR/deps, beside the header-only CLI11 and nlohmann/json. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-windows}" && cd "${1:-$root/build-windows}" && pwd)
jobs=${JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
deps=$out/deps
start=$SECONDS

"$root/scripts/setup-debian.sh" g++-mingw-w64-x86-64-posix wine64 googletest libcli11-dev nlohmann-json3-dev \
    cmake ninja-build

# One dependency: configured, built and installed into deps once.
build_dep() {
    local name=$1 source=$2
    shift 2
    [ -f "$deps/.$name-installed" ] && return
    cmake -S "$source" -B "$out/deps-build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" >/dev/null
    cmake --build "$out/deps-build/$name" -j "$jobs" >/dev/null
    cmake --install "$out/deps-build/$name" >/dev/null
    touch "$deps/.$name-installed"
}

# Debian ships pugixml's library for Linux only: its source package is built here instead.
fetch_pugixml() {
    local apt=$out/deps-src/apt
    [ -f "$out/deps-src/pugixml/CMakeLists.txt" ] && return
    mkdir -p "$apt/lists/partial" "$out/deps-src/pugixml"
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    local options=(-qq -o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$apt/lists")
    apt-get "${options[@]}" update
    # As root apt warns that it cannot hand the download to its sandbox user; nothing else is hidden.
    (cd "$apt" && apt-get "${options[@]}" source --download-only pugixml 2> >(grep -v unsandboxed >&2))
    tar -xzf "$apt"/pugixml_*.orig.tar.gz -C "$out/deps-src/pugixml" --strip-components=1
}

# Header-only libraries: Debian's headers and CMake files, copied so that the cross-build finds them
# without the Linux system's include folder (its C library headers would shadow MinGW's).
copy_headers() {
    local package=$1 headers=$2
    mkdir -p "$deps/include" "$deps/share/cmake"
    cp -r "/usr/include/$headers" "$deps/include/"
    cp -r "/usr/share/cmake/$package" "$deps/share/cmake/"
}

echo "== Windows: GoogleTest, pugixml, CLI11 and nlohmann/json for mingw-w64"
build_dep googletest /usr/src/googletest
fetch_pugixml
build_dep pugixml "$out/deps-src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
copy_headers CLI11 CLI
copy_headers nlohmann_json nlohmann

echo "== Windows: core, dsptune-cli, dsptune-sim and the core's tests"
# -O2 as in the Linux build: GCC 12 gives false warnings at -O3.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DDSPTUNE_BUILD_GUI=OFF -DDSPTUNE_BUILD_BENCH=OFF \
    -DGTest_DIR="$deps/lib/cmake/GTest" -Dpugixml_DIR="$deps/lib/cmake/pugixml" \
    -DCLI11_DIR="$deps/share/cmake/CLI11" -Dnlohmann_json_DIR="$deps/share/cmake/nlohmann_json" >/dev/null
cmake --build "$out" -j "$jobs"
echo "Windows build: $((SECONDS - start)) s with $jobs jobs"
