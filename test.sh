#!/bin/sh
# test.sh - installs what is missing, builds and runs every test: once plain, once under
# AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzzer for a short run.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON -DNORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

if [ -x fuzz/run-all.sh ]; then
  fuzz/run-all.sh "${FUZZ_SECONDS:-60}"
fi
echo "All tests passed."
