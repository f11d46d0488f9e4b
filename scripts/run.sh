#!/usr/bin/env bash
# Builds the product and runs dsptune-cli with the given arguments (default: --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ $# -eq 0 ] && set -- --help
exec "$root/build/src/cli/dsptune-cli" "$@"
