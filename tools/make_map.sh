#!/bin/sh
# make_map.sh - redraws the map window's world picture (app/resources/worldmap.bmp) with GMT.
#
# Plate carree from 180 W to 180 E and 85 N to 85 S, black coastlines (GSHHG, low resolution,
# features of 1000 km2 and more) and national borders (DCW) on white, rasterised without
# antialiasing at exactly 2440 x 1152 pixels and written as a 1-bit BMP by write_bmp1.py.
# Needs the Debian packages gmt, gmt-gshhg-low, gmt-dcw and ghostscript; the build does not.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../app/resources/worldmap.bmp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 24.4 x 11.52 inches at 100 dpi is 2440 x 1152 pixels; the page is exactly the map.
gmt pscoast -R-180/180/-85/85 -JX24.4i/11.52i -Xa0 -Ya0 -P -Dl -A1000 \
    -W0p,black -N1/0p,black \
    --PS_MEDIA=24.4ix11.52i --PS_PAGE_ORIENTATION=portrait > world.ps
gmt psconvert world.ps -Tm -E100 -Qg1 -Qt1
python3 "$here/write_bmp1.py" world.ppm "$out" --ppm-x 3790 --ppm-y 3800
echo "wrote $out"
