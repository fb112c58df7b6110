#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz: the targets named (fuzz_DokFromXML …), or every one. scripts/fuzz.sh runs
# them; scripts/test.sh builds them all, so a change that breaks one cannot land.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build/fuzz"
. "$root/scripts/compiler-cache.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DELVOR_FUZZ=ON -DELVOR_SANITIZE=ON -DELVOR_WERROR=ON "${compiler_cache[@]}" >/dev/null
if [ $# -eq 0 ]; then
  set -- fuzz_targets
fi
cmake --build "$build" --parallel "$(nproc)" --target "$@"
