#!/usr/bin/env bash
# Runs one fuzz target for real: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# Builds the libFuzzer programs with clang (preset fuzz, build-fuzz/), then fuzzes TARGET from its
# committed seeds in a scratch corpus (build-fuzz/corpus/TARGET); new crashes land in
# build-fuzz/crashes/. Add a crash input to fuzz/corpus/TARGET/ once it is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz.sh TARGET SECONDS}
seconds=${2:?usage: fuzz.sh TARGET SECONDS}
shift 2
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target "fuzz_$target"
mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/crashes/"$target"- "$@" "build-fuzz/corpus/$target" "fuzz/corpus/$target"
