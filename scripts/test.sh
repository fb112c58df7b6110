#!/usr/bin/env bash
# Checks that every source file keeps the project's format, builds the
# test build (AddressSanitizer, UndefinedBehaviorSanitizer, warnings as errors)
# with the benchmarks, and the fuzz targets with clang, then runs every test
# through CTest: the tests, the fuzz corpora replayed, and each benchmark once
# at its smallest argument. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

# A file off the format names itself and fails the command. The files checked
# are those the build compiles: tracked or new (not ignored), and still there.
git -C "$root" ls-files -z --cached --others --exclude-standard --deduplicate -- '*.cpp' '*.h' |
  while IFS= read -r -d '' file; do [ ! -e "$root/$file" ] || printf '%s\0' "$file"; done |
  (cd "$root" && xargs -0 --no-run-if-empty clang-format --dry-run --Werror)

# Line tables are all the sanitizers' reports need of the debug information;
# the rest would cost a tenth of the build. The test build is compiled by clang,
# as the fuzz targets are: it compiles the sanitized build in under half of
# GCC's processor time, much of GCC's going to loading its large precompiled headers.
build="$root/build/test"
# CMake forgets every option below when a configured build's compiler changes,
# so a build folder another compiler configured is configured anew.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
. "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DELVOR_TESTS=ON -DELVOR_BENCH=ON -DELVOR_SANITIZE=ON -DELVOR_WERROR=ON "${compiler_cache[@]}"
cmake --build "$build" --parallel "$(nproc)"
"$root/scripts/fuzz-build.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600
