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

# Runs one build's tests; prints the whole log on failure, else its summary.
run_tests() {
  local dir="$1" log="$1.ctest.log"
  if ! ctest --test-dir "$dir" -j"$jobs" --output-on-failure > "$log" 2>&1; then
    cat "$log"
    grep -E 'tests passed|tests failed' "$log" | tail -n 1
    exit 1
  fi
  grep -E 'tests passed|tests failed' "$log" | tail -n 1
}

echo "== tests (normal build)"
run_tests "$root/build/test"
echo "== tests (sanitizers)"
run_tests "$root/build/asan"
