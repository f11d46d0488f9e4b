#!/usr/bin/env bash
# Builds the Debian package from a build tree (default build/, built here if needed), unpacks it into a
# scratch root and checks what it holds: the programs run from there, the desktop entry is valid, and
# the icons, udev rule and manual pages are where a desktop looks for them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/setup-debian.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
debs=("$scratch"/dsptune_*.deb)
deb=${debs[0]}
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/listing"

failures=0
fail() {
    echo "package-test: $*" >&2
    failures=$((failures + 1))
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The desktop entry's name is the id of the editor, of its icon and of its windows.
desktops=("$scratch"/root/usr/share/applications/*.desktop)
[[ ${#desktops[@]} -eq 1 && -f ${desktops[0]} ]] || fail "not one desktop entry: ${desktops[*]}"
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
[[ $(basename "$deb") == dsptune_${version}_*.deb ]] || fail "package file $(basename "$deb")"

expected=(
    ./usr/bin/dsptune ./usr/bin/dsptune-cli ./usr/bin/dsptune-sim
    "./usr/share/applications/$id.desktop"
    "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    ./usr/lib/udev/rules.d/70-dsptune.rules
    ./usr/share/man/man1/dsptune.1 ./usr/share/man/man1/dsptune-cli.1 ./usr/share/man/man1/dsptune-sim.1
    ./usr/share/doc/dsptune/LICENSE ./usr/share/doc/dsptune/CHANGELOG.md
)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$scratch/listing" || fail "missing $path"
done
# Nothing outside the prefix.
if grep -v '^\./$' "$scratch/listing" | grep -qv '^\./usr/'; then fail "files outside /usr"; fi

for program in dsptune dsptune-cli dsptune-sim; do
    out=$("$scratch/root/usr/bin/$program" --version) || fail "$program --version failed"
    [[ $out == "$program $version" ]] || fail "$program --version printed '$out'"
done
info=$("$scratch/root/usr/bin/dsptune-cli" info --simulate) || fail "dsptune-cli info --simulate failed"
grep -q '^model: ' <<<"$info" || fail "dsptune-cli info --simulate printed '$info'"

desktop-file-validate "$desktop" || fail "desktop entry invalid"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon"
grep -q 'TAG+="uaccess"' "$scratch/root/usr/lib/udev/rules.d/70-dsptune.rules" || fail "udev rule without uaccess"
for page in "$scratch"/root/usr/share/man/man1/*.1; do
    warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $(basename "$page")"
    [[ -z $warnings ]] || fail "man $(basename "$page"): $warnings"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libhidapi-hidraw0 libudev1 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

[[ $failures -eq 0 ]] || exit 1
echo "package-test: $(basename "$deb") passed"
