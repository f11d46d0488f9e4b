#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every source file of src/, on the compile commands
# of a build tree (default build/, as scripts/build.sh or the dev preset make it). Exit status non-zero
# when a check reports anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [[ ! -f $build/compile_commands.json ]]; then
    echo "tidy: no $build/compile_commands.json; build first (scripts/build.sh $build)" >&2
    exit 2
fi
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
# GCC's warning flags in the compile commands are unknown to clang; they are not ours to check here.
"$tidy" -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "$root/src/"
