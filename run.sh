#!/bin/sh
# run.sh - installs what is missing, builds Norvane and starts the program.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/zelkori "$@"
