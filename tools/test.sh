#!/usr/bin/env bash
# Install what is missing, build, and run every test: once in a normal build
# and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
mkdir -p "$root/build"
jobs="$(nproc)"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== normal build"
"$root/tools/build.sh" "$root/build/test" -DTESSARIL_WERROR=ON
echo "== sanitizer build"
"$root/tools/build.sh" "$root/build/asan" -DTESSARIL_WERROR=ON -DTESSARIL_SANITIZE=ON -DTESSARIL_BENCH=OFF

echo "== tests (normal build)"
ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure > "$root/build/test.ctest.log" 2>&1 \
  || { cat "$root/build/test.ctest.log"; exit 1; }
tail -n 3 "$root/build/test.ctest.log"
echo "== tests (sanitizers)"
ctest --test-dir "$root/build/asan" -j"$jobs" --output-on-failure
