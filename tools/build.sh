#!/usr/bin/env bash
# Configure and build one build tree: tools/build.sh DIR [extra cmake arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
mkdir -p "$(dirname "$dir")"
cmake -S "$root" -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
# One compile job per core, but no more than memory allows (about 1.5 GB per
# job under the sanitizers), so a busy machine does not kill the compiler.
jobs="$(nproc)"
avail_kb="$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
mem_jobs=$(( avail_kb / 1500000 ))
if [ "$mem_jobs" -ge 1 ] && [ "$mem_jobs" -lt "$jobs" ]; then
  jobs="$mem_jobs"
fi
cmake --build "$dir" -- -j"$jobs"
