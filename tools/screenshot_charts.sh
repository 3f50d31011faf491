#!/bin/sh
# screenshot_charts.sh - builds the program and saves the map window's charts for the README:
# docs/chart-ELEMENT.png for each of the fourteen elements, docs/chart-poles.png (the poles'
# tracks and the weak-field zones), docs/chart-slider.png (the time slider at 1925) and
# docs/chart-export.png (File, Export Map at twice the
# window's size), rendered on Qt's offscreen platform with month-first regional settings.
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
cmake -S . -B "$BUILD" >/dev/null
cmake --build "$BUILD" --target zelkori-screenshot-charts models -j2
export NORVANE_INTL="$PWD/tests/app/intl_us.ini" QT_QPA_PLATFORM=offscreen
for e in D I H X Y Z F dD dI dH dX dY dZ dF; do
  "$BUILD/bin/zelkori-screenshot-charts" "docs/chart-$e.png" "$e"
done
"$BUILD/bin/zelkori-screenshot-charts" docs/chart-poles.png none --poles --zones
"$BUILD/bin/zelkori-screenshot-charts" /dev/null F --export docs/chart-export.png
"$BUILD/bin/zelkori-screenshot-charts" docs/chart-slider.png D --poles --slider 1925
echo "Saved docs/chart-*.png"
