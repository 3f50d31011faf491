#!/bin/sh
# run.sh - installs what is missing, builds Norvane and starts the program.
set -eu
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/zelkori ]; then
  exec build/bin/zelkori "$@"
else
  exec build/bin/zelkor-demo "$@"
fi
