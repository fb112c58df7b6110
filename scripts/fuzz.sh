#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds (default 60), or only the targets named after the seconds:
#   scripts/fuzz.sh 1800 DokFromXML
# New inputs collect in build/fuzz/corpus/<target>; the repository's seeds are read, never
# written. An input that crashes, runs over 1 s or takes over 2 GB lands in
# build/fuzz/findings/<target>: mend the fault, then copy the input into fuzz/corpus/<target>/
# so the tests replay it. A crash or a memory blow-up stops the run; a slow input does not,
# since a busy machine can stall one for a second: run each timeout-… input alone to see
# whether it is slow (the last line gives its time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

seconds=${1:-60}
shift || true

build="$root/build/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
"$root/scripts/fuzz-build.sh" "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
  echo "== $target"
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  # A target may have a dictionary of its input's tokens beside its source.
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  "$build/fuzz/fuzz_$target" "$build/corpus/$target" "$root/fuzz/corpus/$target" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -fork=1 -ignore_timeouts=1 \
      -artifact_prefix="$build/findings/$target/" || status=1
done
exit $status
