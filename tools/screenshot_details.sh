#!/bin/sh
# screenshot_details.sh - builds the program and saves docs/field-details.png: the Field Details
# window after the main window's calculation near Montreal, rendered on Qt's offscreen platform
# with month-first regional settings.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target zelkori-screenshot models -j2
NORVANE_INTL="$PWD/tests/app/intl_us.ini" QT_QPA_PLATFORM=offscreen \
  "$BUILD/bin/zelkori-screenshot" "" docs/field-details.png
echo "Saved docs/field-details.png"
