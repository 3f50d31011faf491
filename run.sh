#!/bin/sh
# run.sh - installs what is missing, builds only what the program needs and starts it.
#   ./run.sh [ARGS...]         the windows (zelkori, its two modules, the model files, the manual)
#   ./run.sh calc [ARGS...]    the command line instead (norvane-calc, its module, the model files)
# A second run with nothing changed starts at once: the build tree is configured only once (the
# build itself reconfigures when a CMakeLists.txt changes) and an up-to-date target builds nothing.
# The build's messages go to standard error, so that the program's own output stays as it is.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
target=zelkori
if [ "${1:-}" = calc ]; then
  shift
  target=norvane-calc
fi
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build -j"$(nproc)" --target "$target" >&2
exec "build/bin/$target" "$@"
