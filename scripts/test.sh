#!/usr/bin/env bash
# Builds the test build (AddressSanitizer, UndefinedBehaviorSanitizer, warnings
# as errors) with the benchmarks, and the fuzz targets with clang, then runs
# every test through CTest: the tests, the fuzz corpora replayed, and each
# benchmark program once for a moment. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DELVOR_TESTS=ON -DELVOR_BENCH=ON -DELVOR_SANITIZE=ON -DELVOR_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
"$root/scripts/fuzz-build.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
