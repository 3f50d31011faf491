#!/bin/sh
# screenshot_isogonic.sh - builds the program and saves docs/map-isogonic.png (the map window
# with its isogonic lines) and docs/map-annual-change.png (with the annual change lines too),
# rendered on Qt's offscreen platform with month-first regional settings.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target zelkori-screenshot-isogonic models -j2
export NORVANE_INTL="$PWD/tests/app/intl_us.ini" QT_QPA_PLATFORM=offscreen
"$BUILD/bin/zelkori-screenshot-isogonic" docs/map-isogonic.png
"$BUILD/bin/zelkori-screenshot-isogonic" docs/map-annual-change.png --annual-change
echo "Saved docs/map-isogonic.png and docs/map-annual-change.png"
