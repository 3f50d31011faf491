#!/bin/sh
# check-deb.sh [BUILD_DIR] - makes the Debian packages of a built tree (cpack -G DEB), unpacks them
# into a scratch root and runs the packaged norvane-calc once from there, and, when the build has
# the Python module, imports the packaged norvane and computes the same point.
set -eu
build="${1:-build}"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || {
  cat "$build/cpack.log" >&2
  exit 1
}
deb="$(ls "$build"/package/norvane_*.deb)"
root="$build/deb-root"
rm -rf "$root"
dpkg -x "$deb" "$root"
depends="$(dpkg-deb -f "$deb" Depends)"
case "$depends" in
  *libqt6widgets6*) ;;
  *) echo "check-deb: $deb depends on \"$depends\", not on the libraries its programs use" >&2
     exit 1 ;;
esac
echo "$(basename "$deb"): Depends: $depends"
# Each package carries its copyright file where Debian's tools look for it.
[ -f "$root/usr/share/doc/norvane/copyright" ] ||
  { echo "check-deb: $deb holds no usr/share/doc/norvane/copyright" >&2; exit 1; }
"$root/usr/bin/norvane-calc" --tables --model IGRF --year 2025 --date 2025-06-15 --lat 45.5 --lon -73.6
# The GIS module is in the package, and its libraries (GDAL's) among the package's dependencies.
for module in norvane-calc-gis.so zelkori-lines.so zelkori-print.so; do
  [ -f "$root/usr/lib/norvane/$module" ] ||
    { echo "check-deb: $deb holds no usr/lib/norvane/$module" >&2; exit 1; }
done
case "$depends" in
  *libgdal*) ;;
  *) echo "check-deb: $deb does not depend on GDAL, which its GIS module uses" >&2; exit 1 ;;
esac
"$root/usr/bin/norvane-calc" --tables --model IGRF --year 2025 --date 2025-06-15 --grid --step 30 \
  -o "$root/grid.tif"
for pydeb in "$build"/package/python3-norvane_*.deb; do
  [ -f "$pydeb" ] || continue
  dpkg -x "$pydeb" "$root"
  pydepends="$(dpkg-deb -f "$pydeb" Depends)"
  case "$pydepends" in
    *"norvane (="*python3-numpy*libgeographiclib*) ;;
    *) echo "check-deb: $pydeb depends on \"$pydepends\", not on norvane, NumPy and its libraries" >&2
       exit 1 ;;
  esac
  echo "$(basename "$pydeb"): Depends: $pydepends"
  [ -f "$root/usr/share/doc/python3-norvane/copyright" ] ||
    { echo "check-deb: $pydeb holds no usr/share/doc/python3-norvane/copyright" >&2; exit 1; }
  # From another directory, so that only the unpacked tree can provide the package and models.
  abs_root="$(cd "$root" && pwd)"
  (cd / && ROOT="$abs_root" PYTHONPATH="$abs_root/usr/lib/python3/dist-packages" \
    /usr/bin/python3 -c '
import os, norvane
assert norvane.MODEL_DIR == os.environ["ROOT"] + "/usr/lib/norvane", norvane.MODEL_DIR
r = norvane.Model("IGRF2025.MD").field(45.5, -73.6, 0.0, "2025-06-15")
print("import norvane: Variation %.1f" % r["Variation"])')
done
# The QGIS plugin's package: the plugin in QGIS's system plugin folder, over python3-norvane.
for qgisdeb in "$build"/package/qgis-plugin-norvane_*.deb; do
  [ -f "$qgisdeb" ] || continue
  dpkg -x "$qgisdeb" "$root"
  [ -f "$root/usr/share/qgis/python/plugins/norvane_qgis/metadata.txt" ] ||
    { echo "check-deb: $qgisdeb holds no usr/share/qgis/python/plugins/norvane_qgis" >&2; exit 1; }
  qgisdepends="$(dpkg-deb -f "$qgisdeb" Depends)"
  case "$qgisdepends" in
    *"python3-norvane (="*python3-qgis*) ;;
    *) echo "check-deb: $qgisdeb depends on \"$qgisdepends\", not on python3-norvane and python3-qgis" >&2
       exit 1 ;;
  esac
  echo "$(basename "$qgisdeb"): Depends: $qgisdepends"
done
rm -rf "$root"
