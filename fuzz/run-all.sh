#!/bin/sh
# run-all.sh SECONDS - builds the libFuzzer targets with clang in build-fuzz/ and runs each one for
# SECONDS seconds (default 60) over its seeds in fuzz/corpus/; fails on the first crash or report.
set -eu
RUN_SECONDS="${1:-60}"
cd "$(dirname "$0")/.."
BUILD=build-fuzz
TARGETS="model_file date_text zelkorc"

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNORVANE_BUILD_FUZZ=ON \
  -DNORVANE_BUILD_APP=OFF -DNORVANE_BUILD_BENCH=OFF >/dev/null
for t in $TARGETS; do
  cmake --build "$BUILD" -j"$(nproc)" --target "fuzz_$t"
done

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in $TARGETS; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus" "$BUILD/artifacts"
  max_len=256
  [ "$t" = model_file ] && max_len=8192
  echo "fuzz_$t: ${RUN_SECONDS}s"
  "$BUILD/bin/fuzz_$t" -max_total_time="$RUN_SECONDS" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$t-" "$corpus" "fuzz/corpus/$t"
done
echo "Fuzzers ran ${RUN_SECONDS}s each without a finding."
