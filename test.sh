#!/bin/sh
# test.sh - installs what is missing, checks the sources against .clang-format, builds and runs
# every test: once plain, once under AddressSanitizer + UndefinedBehaviorSanitizer, the library's
# tests under ThreadSanitizer, then each fuzzer for a short run.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
# The sources' form first, so that a file out of .clang-format fails before any build.
./tools/check-format.sh
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"
# The Debian package: built, unpacked into a scratch root, its norvane-calc run once.
packaging/check-deb.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON -DNORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

# ThreadSanitizer: only the library and its tests, among them ZELKORC from several threads, and
# the ordered worker pool of the batch's --jobs.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVANE_SANITIZE_THREAD=ON \
  -DNORVANE_BUILD_APP=OFF -DNORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$JOBS" --target zelkor_lib_tests zelkor_concurrency_test \
  zelkor_allocation_test zelkor_exports_test zelkor_record_tests zelkor_row_tests \
  core_ordered_pool_tests
# Kernels with more address-space randomisation than this ThreadSanitizer expects refuse to start
# it; without randomisation it runs on all of them.
NO_ASLR=""
setarch "$(uname -m)" -R true 2>/dev/null && NO_ASLR="setarch $(uname -m) -R"
TSAN_OPTIONS=halt_on_error=1 $NO_ASLR ctest --test-dir build-tsan --output-on-failure -j"$JOBS" \
  -R '^lib[.]|^core[.]ordered_pool$'

if [ -x fuzz/run-all.sh ]; then
  fuzz/run-all.sh "${FUZZ_SECONDS:-60}"
fi
echo "All tests passed."
