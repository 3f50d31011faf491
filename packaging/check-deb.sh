#!/bin/sh
# check-deb.sh [BUILD_DIR] - makes the Debian package of a built tree (cpack -G DEB), unpacks it
# into a scratch root and runs the packaged norvane-calc once from there.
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
"$root/usr/bin/norvane-calc" --model IGRF --year 2025 --date 2025-06-15 --lat 45.5 --lon -73.6
rm -rf "$root"
