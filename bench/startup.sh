#!/usr/bin/env bash
# startup.sh [BUILD [WMM2025.COF]] - whole-process start-up times with hyperfine: one norvane-calc point against
# GeographicLib's MagneticField on the same WMM2025 coefficients, and zelkori's main window
# (offscreen) against an empty Qt window with the library. Run from the project's root.
set -euo pipefail
build=${1:-build}
# The shared data beside the main repository, also from a worktree of it.
cof=${2:-$(dirname "$(git rev-parse --path-format=absolute --git-common-dir)")/../shared/data/WMM2025.COF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work" "$cof" <<'PY'
import importlib.util, sys
found = importlib.util.spec_from_file_location("b", "bench/batch_vs_magneticfield.py")
b = importlib.util.module_from_spec(found); found.loader.exec_module(b)
epoch, name, coefficients = b.read_cof(sys.argv[2])
b.write_geographiclib_model(sys.argv[1], "wmm2025", epoch, name, coefficients)
PY
uptime
hyperfine -N --warmup 10 -r 100 \
  "MagneticField -d $work -n wmm2025 -t 2025.5 --input-string '45.5 -73.6 0'" \
  "$build/bin/norvane-calc --model WMM --year 2025 --date 2025-06-15 --lat 45.5 --lon -73.6"
if [ -x "$build/bin/first_window_zelkori" ]; then
  QT_QPA_PLATFORM=offscreen hyperfine -N --warmup 5 -r 40 \
    "$build/bin/first_window_empty" "$build/bin/first_window_zelkori"
fi
uptime
