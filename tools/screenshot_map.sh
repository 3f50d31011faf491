#!/bin/sh
# screenshot_map.sh - builds the program and saves docs/map-window.png: the map window with a
# readout over Montreal, rendered on Qt's offscreen platform with month-first regional settings.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target zelkori-screenshot-map models -j2
NORVANE_INTL="$PWD/tests/app/intl_us.ini" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/zelkori-screenshot-map" docs/map-window.png
echo "Saved docs/map-window.png"
