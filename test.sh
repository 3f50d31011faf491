#!/bin/sh
# test.sh - installs what is missing, checks the sources against .clang-format, builds and runs
# every test: once plain, once under AddressSanitizer + UndefinedBehaviorSanitizer, the library's
# tests under ThreadSanitizer, then each fuzzer for a short run. Each build is a preset of
# CMakePresets.json (plain, asan, tsan, fuzz), which a developer runs alike.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
# The sources' form first, so that a file out of .clang-format fails before any build.
./tools/check-format.sh
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake --preset plain >/dev/null
cmake --build --preset plain -j"$JOBS"
ctest --preset plain -j"$JOBS"
# The Debian package: built, unpacked into a scratch root, its norvane-calc run once.
packaging/check-deb.sh build

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$JOBS"
ctest --preset asan -j"$JOBS"

# ThreadSanitizer: only the library and its tests, among them ZELKORC from several threads, the
# ordered worker pool of the batch's --jobs and the local year's clock read by several threads.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$JOBS"
# Kernels with more address-space randomisation than this ThreadSanitizer expects refuse to start
# it; without randomisation it runs on all of them.
NO_ASLR=""
setarch "$(uname -m)" -R true 2>/dev/null && NO_ASLR="setarch $(uname -m) -R"
$NO_ASLR ctest --preset tsan -j"$JOBS"

if [ -x fuzz/run-all.sh ]; then
  fuzz/run-all.sh "${FUZZ_SECONDS:-60}"
fi
echo "All tests passed."
