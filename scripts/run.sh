#!/usr/bin/env bash
# Builds the product and starts the editor on the built-in simulated processor (extra arguments are
# passed on, e.g. --lang en).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/src/gui/dsptune" --simulate "$@"
