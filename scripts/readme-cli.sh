#!/usr/bin/env bash
# Writes dsptune-cli's command list (dsptune-cli help --markdown) into the README, between its markers.
# Usage: scripts/readme-cli.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build}/src/cli/dsptune-cli"
list="$("$cli" help --markdown)"
LIST="$list" perl -0pi -e 's/(<!-- The command list is made by .*? -->\n).*?(<!-- end of the command list -->)/$1$ENV{LIST}\n$2/s' README.md
