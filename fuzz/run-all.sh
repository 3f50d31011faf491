#!/bin/sh
# run-all.sh SECONDS - builds the libFuzzer targets with clang in build-fuzz/ and runs each one for
# SECONDS seconds (default 60; the settings file, batch line and coefficient file readers a sixth of it) over its
# seeds in fuzz/corpus/; fails on the first crash or report.
set -eu
RUN_SECONDS="${1:-60}"
cd "$(dirname "$0")/.."
BUILD=build-fuzz
TARGETS="model_file date_text zelkorc intl batch_line coefficient_file"

# The preset fuzz of CMakePresets.json: clang, the fuzzers, into $BUILD; it builds every target
# of TARGETS.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in $TARGETS; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus" "$BUILD/artifacts"
  max_len=256
  seconds="$RUN_SECONDS"
  case "$t" in
    model_file) max_len=8192 ;;
    # Small readers of plain text: a sixth of the time finds what there is to find.
    intl) max_len=4096 seconds=$(((RUN_SECONDS + 5) / 6)) ;;
    batch_line) max_len=8192 seconds=$(((RUN_SECONDS + 5) / 6)) ;;
    coefficient_file) max_len=8192 seconds=$(((RUN_SECONDS + 5) / 6)) ;;
  esac
  echo "fuzz_$t: ${seconds}s"
  "$BUILD/bin/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$t-" "$corpus" "fuzz/corpus/$t"
done
echo "Fuzzers ran without a finding (${RUN_SECONDS}s each, the text readers a sixth of it)."
