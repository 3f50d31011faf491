#!/bin/sh
# screenshot_main.sh - builds the program and saves docs/main-window.png: the main window after one
# calculation, rendered on Qt's offscreen platform with month-first regional settings.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target zelkori-screenshot models -j2
NORVANE_INTL="$PWD/tests/app/intl_us.ini" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/zelkori-screenshot" docs/main-window.png
echo "Saved docs/main-window.png"
