#!/usr/bin/env bash
# Install what is missing, build, and start the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
mkdir -p "$root/build"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTESSARIL_TESTS=OFF -DTESSARIL_BENCH=OFF
exec "$root/build/release/tessaril" "$@"
