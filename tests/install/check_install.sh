#!/bin/sh
# check_install.sh BUILD_DIR WORK_DIR VERSION WITH_APP [PYTHON] - installs the build into a scratch
# DESTDIR and checks the tree as a desktop user, a C programmer and a Python user meet it: the
# commands on the PATH, the launcher entry, icons, software centre entry and manual pages, a C
# program built against the installed library with pkg-config and with find_package(Zelkor), run
# without any help to find the library (the windowed program and its desktop files only when
# WITH_APP is 1, as when the build has the program), and, given the PYTHON the module is built
# for, the package norvane imported from the installed tree. CC and CFLAGS choose the C compiler
# and its flags (the sanitizer build's); PYTHON_PRELOAD what the module needs preloaded (its
# sanitizer run times).
set -eu
build=$1
work=$2
version=$3
with_app=$4
python=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
prefix=/opt/norvane
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >/dev/null
tree="$work/root$prefix"
programs="$(readlink -f "$tree/bin/norvane-calc" | xargs dirname)"

# bin/: relative links to the programs beside their library and models.
commands=norvane-calc
[ "$with_app" = 1 ] && commands="zelkori norvane-calc"
for program in $commands; do
  link="$tree/bin/$program"
  [ -L "$link" ] || fail "bin/$program is not a symbolic link"
  case "$(readlink "$link")" in /*) fail "bin/$program links to an absolute path" ;; esac
  [ -x "$programs/$program" ] || fail "bin/$program does not lead to the program"
done
[ -f "$programs/libzelkor.so" ] && [ -f "$programs/IGRF2025.MD" ] ||
  fail "the library and the models are not beside the programs"
# The official coefficient files, read at full degree, beside them too.
for official in IGRF14.shc WMM2010.COF WMM2015.COF WMM2020.COF WMM2025.COF WMMHR2025.COF; do
  [ -f "$programs/$official" ] || fail "the official file $official is not beside the programs"
done
[ "$("$tree/bin/norvane-calc" --version)" = "norvane-calc $version" ] ||
  fail "bin/norvane-calc --version does not say norvane-calc $version"
# The GIS module beside the programs: a grid runs from the installed tree, and one point loads
# no GDAL.
[ -f "$programs/norvane-calc-gis.so" ] || fail "the GIS module norvane-calc-gis.so is not beside the programs"
if [ "$with_app" = 1 ]; then
  # zelkori answers --version and --help without a window (no display is asked for).
  [ "$(DISPLAY= WAYLAND_DISPLAY= "$tree/bin/zelkori" --version)" = "zelkori $version" ] ||
    fail "bin/zelkori --version does not say zelkori $version"
  DISPLAY= WAYLAND_DISPLAY= "$tree/bin/zelkori" --help | grep -q '^usage: zelkori' ||
    fail "bin/zelkori --help prints no usage"
fi
# The shells' completion of norvane-calc, where bash-completion, zsh and fish look for it.
for script in bash-completion/completions/norvane-calc zsh/vendor-completions/_norvane-calc \
  fish/vendor_completions.d/norvane-calc.fish; do
  [ -f "$tree/share/$script" ] || fail "no share/$script"
done
# The papers: the copyright file, the licence and the model files' sources.
for paper in copyright LICENSE SOURCES.md; do
  [ -f "$tree/share/doc/norvane/$paper" ] || fail "no share/doc/norvane/$paper"
done
if [ "$with_app" = 1 ]; then
  [ -f "$programs/zelkori-lines.so" ] || fail "the map's lines module zelkori-lines.so is not beside the programs"
  [ -f "$programs/zelkori-print.so" ] || fail "the printing and SVG module zelkori-print.so is not beside the programs"
  # Help, Contents: the manual and its pictures under share/doc/norvane.
  [ -f "$tree/share/doc/norvane/manual.html" ] || fail "no manual share/doc/norvane/manual.html"
  [ -f "$tree/share/doc/norvane/docs/chart-I.png" ] || fail "the manual's pictures are not under share/doc/norvane/docs"
  if ldd "$programs/zelkori" | grep -q libgdal; then
    fail "the installed zelkori loads GDAL before its map's lines are asked for"
  fi
fi
(cd "$work" && "$tree/bin/norvane-calc" --tables --model IGRF --year 2025 --date 2025-06-15 --grid --step 30 \
  -o "$work/grid.csv") || fail "the installed norvane-calc does not write a grid"
[ "$(wc -l <"$work/grid.csv")" = 92 ] || fail "the installed norvane-calc's grid is not 13 x 7 nodes"
# A CSV grid runs in the program itself; a GeoTIFF one opens the installed GIS module.
(cd "$work" && "$tree/bin/norvane-calc" --tables --model IGRF --year 2025 --date 2025-06-15 --grid --step 30 \
  -o "$work/grid.tif") || fail "the installed norvane-calc does not write a GeoTIFF grid through its module"
# Without a model option: IGRF-14 at its full degree, from the installed IGRF14.shc, without PROJ.
(cd "$work" && "$tree/bin/norvane-calc" --date 2025-06-15 --lat 45.5 --lon -73.6 --json) \
  >"$work/point.json" || fail "the installed norvane-calc does not evaluate its default model"
grep -q '"file": "IGRF14.shc"' "$work/point.json" || fail "the default model is not IGRF14.shc"
if ldd "$programs/norvane-calc" | grep -q libproj; then
  fail "the installed norvane-calc loads PROJ for every run"
fi
if ldd "$programs/norvane-calc" | grep -q libgdal; then
  fail "the installed norvane-calc loads GDAL for every run"
fi

# The desktop's files.
if [ "$with_app" = 1 ]; then
  desktop="$tree/share/applications/norvane.desktop"
  desktop-file-validate "$desktop" | grep -v '^[^:]*: hint:' && fail "desktop-file-validate: $desktop"
  grep -qx 'Exec=zelkori' "$desktop" && grep -qx 'Icon=norvane' "$desktop" ||
    fail "the launcher entry does not start zelkori with the icon norvane"
  file -b "$tree/share/icons/hicolor/32x32/apps/norvane.png" | grep -q '^PNG image data, 32 x 32' ||
    fail "no 32 x 32 PNG icon"
  file -b "$tree/share/icons/hicolor/scalable/apps/norvane.svg" | grep -q '^SVG' ||
    fail "no scalable icon"
  for metainfo in "$tree"/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
      fail "appstreamcli validate: $(cat "$work/appstream.txt")"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in $metainfo"
  done
fi
pages=norvane-calc
[ "$with_app" = 1 ] && pages="norvane-calc zelkori"
for page in $pages; do
  man="$tree/share/man/man1/$page.1"
  [ -f "$man" ] || fail "no manual page $page.1"
  warnings="$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man" 2>&1)"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
# Every option that norvane-calc --help names has its entry in the manual page.
LC_ALL=C groff -man -Tascii -P-cbou "$tree/share/man/man1/norvane-calc.1" >"$work/page.txt"
for option in $("$tree/bin/norvane-calc" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "$option([^a-z-]|\$)" "$work/page.txt" || fail "norvane-calc.1 does not describe $option"
done

# A C program against the installed library, both ways, compared with the installed norvane-calc
# on the same point.
printf '[intl]\nsShortDate=MM/dd/yyyy\nsDate=/\nsDecimal=.\n' >"$work/intl.ini"
export NORVANE_INTL="$work/intl.ini"
model="$programs/IGRF2025.MD"
expected="$(printf '06/15/2025,45.5,-73.5,0\n' |
  "$tree/bin/norvane-calc" --model-file "$model" --batch --precise | tail -n 1)"
compare() { # compare WAY OUTPUT: the seven values agree with norvane-calc's to 0.001
  echo "$expected|$2" | awk -F'|' -v way="$1" '{
    n = split($1, want, ","); split($2, got, ",")
    if (want[1] != "0" || got[1] != "0") { print way ": status " got[1]; exit 1 }
    for (i = 2; i <= n; ++i) {
      d = want[i] - got[i]; if (d < 0) d = -d
      if (d > 0.001) { print way ": value " i - 1 " is " got[i] ", not " want[i]; exit 1 }
    }
  }' || fail "the C program built with $1 disagrees with norvane-calc"
}

CC="${CC:-cc}"
# shellcheck disable=SC2046,SC2086 # the flags are lists of words
PKG_CONFIG_PATH="$tree/lib/pkgconfig" $CC -std=c11 -Wall -Wextra -Wpedantic -Werror ${CFLAGS:-} \
  -o "$work/call-pkg-config" "$here/zelkor_call.c" \
  $(PKG_CONFIG_PATH="$tree/lib/pkgconfig" pkg-config --cflags --libs zelkor) -lm
compare pkg-config "$("$work/call-pkg-config" "$model" 06/15/2025 45.5 -73.5)"

cmake -S "$here/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$tree" \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="${CFLAGS:-}" >"$work/consumer.log" 2>&1 ||
  fail "find_package(Zelkor): $(cat "$work/consumer.log")"
cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 ||
  fail "building against Zelkor::zelkor: $(cat "$work/consumer.log")"
compare find_package "$("$work/consumer/zelkor_call" "$model" 06/15/2025 45.5 -73.5)"

# The Python package, under the prefix's dist-packages, finds the models beside the programs and
# gives the installed norvane-calc's values.
if [ -n "$python" ]; then
  package="$tree/lib/python3/dist-packages/norvane"
  for file in __init__.py __init__.pyi dask.py py.typed; do
    [ -f "$package/$file" ] || fail "no lib/python3/dist-packages/norvane/$file"
  done
  want="$(printf '2025-06-15,45.5,-73.5,0\n' |
    "$tree/bin/norvane-calc" --model-file "$model" --batch --json)"
  (
    cd "$work"
    # With a preload, the interpreter's own memory, kept until it ends, is not a leak of ours.
    if [ -n "${PYTHON_PRELOAD:-}" ]; then
      export LD_PRELOAD="$PYTHON_PRELOAD" ASAN_OPTIONS=detect_leaks=0
    fi
    PYTHONPATH="$tree/lib/python3/dist-packages" VERSION="$version" WANT="$want" PROGRAMS="$programs" "$python" -c '
import json, os, norvane
assert os.path.samefile(norvane.MODEL_DIR, os.environ["PROGRAMS"]), norvane.MODEL_DIR
import importlib.metadata
assert importlib.metadata.version("norvane") == norvane.__version__ == os.environ["VERSION"], (
    norvane.__version__)
want = json.loads(os.environ["WANT"])
got = norvane.Model("IGRF2025.MD").field(45.5, -73.5, 0.0, "2025-06-15")
assert all(float(got[k]) == v for k, v in want.items() if isinstance(v, float)), (want, got)
'
  ) || fail "import norvane from the installed tree"
fi

# The QGIS plugin in QGIS's system plugin folder, and with PyQGIS its provider's algorithms
# registered from the installed tree.
if [ -n "$python" ]; then
  plugin="$tree/share/qgis/python/plugins/norvane_qgis"
  for file in __init__.py metadata.txt provider.py adapter.py icon.svg; do
    [ -f "$plugin/$file" ] || fail "no share/qgis/python/plugins/norvane_qgis/$file"
  done
  grep -qx "version=$version" "$plugin/metadata.txt" || fail "the plugin's metadata.txt is not version $version"
  if "$python" -c 'import qgis.core' 2>/dev/null; then
    (
      cd "$work"
      if [ -n "${PYTHON_PRELOAD:-}" ]; then
        export LD_PRELOAD="$PYTHON_PRELOAD" ASAN_OPTIONS=detect_leaks=0
      fi
      QT_QPA_PLATFORM=offscreen \
        PYTHONPATH="$tree/lib/python3/dist-packages:$tree/share/qgis/python/plugins" "$python" -c '
import tempfile
from qgis.core import QgsApplication
profile = tempfile.TemporaryDirectory()
app = QgsApplication([], False, profile.name)
app.initQgis()
from norvane_qgis.provider import NorvaneProvider
provider = NorvaneProvider()
assert QgsApplication.processingRegistry().addProvider(provider)
ids = sorted(a.id() for a in provider.algorithms())
assert "norvane:fieldatpoints" in ids, ids
from norvane_qgis import adapter
assert adapter.open_model().path.endswith("IGRF14.shc")
'
    ) || fail "the installed QGIS plugin does not register its provider"
  fi
fi

rm -rf "$work"
echo "The installed tree works."
