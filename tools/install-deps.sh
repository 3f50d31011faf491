#!/bin/sh
# install-deps.sh - installs the Debian packages Norvane needs to build, run and test, when missing.
set -eu
PACKAGES="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev xvfb xauth libgl-dev clang clang-format libclang-rt-14-dev libgeographiclib-dev python3 fonts-liberation \
fonts-dejavu-core nlohmann-json3-dev libgdal-dev gdal-bin \
qt6-base-private-dev libproj-dev proj-data desktop-file-utils appstream dpkg-dev file groff-base qt6-svg-dev libxcb1-dev libwayland-dev fonts-urw-base35"
# The Python module: pybind11 and NumPy to build it, setuptools, wheel, pip and venv to build and
# install it as a package (pyproject.toml), pytest, pandas, xarray with netCDF and Dask for its
# tests.
PACKAGES="$PACKAGES python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pytest \
python3-pandas python3-dask python3-distributed python3-setuptools python3-wheel python3-pip \
python3-venv python3-xarray python3-netcdf4"
# The shells whose completion scripts the tests run.
PACKAGES="$PACKAGES zsh fish"
# The QGIS plugin's tests: Debian's QGIS and PyQGIS (3.22) without a display.
PACKAGES="$PACKAGES qgis python3-qgis"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: installing needs root: run it as root, or install sudo" >&2
    exit 1
  fi
  SUDO="sudo"
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
