"""Model.bearings: the bearings of norvane-calc --bearing, round trips, the sigma, the errors."""
import json
import subprocess

import numpy as np
import pytest

import norvane
from conftest import CALC, shipped

NAMES = ("bearing_true", "bearing_magnetic", "bearing_grid", "sigma_bearing_magnetic")


def calc_bearings(model_path, rows, bearing, frame, grid_crs=None):
    """norvane-calc --batch --json --bearing over rows of (date, lat, lon), one dict each."""
    text = "".join(f"{d},{a!r},{o!r},0\n" for d, a, o in rows)
    full = model_path.lower().endswith((".cof", ".shc"))
    args = [CALC, "--coefficients" if full else "--model-file", model_path, "--batch", "--json",
            "--bearing", repr(bearing), "--from", frame]
    if grid_crs:
        args += ["--grid-crs", grid_crs]
    done = subprocess.run(args, input=text, capture_output=True, text=True, check=False)
    assert done.returncode in (0, 1), done.stderr
    return [json.loads(line) for line in done.stdout.splitlines()]


@pytest.mark.parametrize("model, frame, grid_crs", [
    ("WMM2025.COF", "true", None),
    ("WMM2025.COF", "magnetic", "EPSG:3413"),
    ("IGRF2025.MD", "grid", None),
])
def test_bearings_are_norvane_calcs(model, frame, grid_crs):
    rng = np.random.default_rng(7)
    lat = np.concatenate([rng.uniform(-89, 89, 200), [45, 45, 86, -85, 86.0]])
    lon = np.concatenate([rng.uniform(-180, 180, 200), [-72.0001, -71.9999, 30, 30, 140.0]])
    if grid_crs:
        lat = np.abs(lat) * 0.3 + 60  # within the polar grid's reach
    path = shipped(model)
    got = norvane.Model(path).bearings(123.25, lat, lon, date="2026-01-01", frame=frame,
                                       grid_crs=grid_crs)
    want = calc_bearings(path, [("2026-01-01", a, o) for a, o in zip(lat, lon)], 123.25, frame,
                         grid_crs)
    for i, w in enumerate(want):
        for name in NAMES:
            if w[name] is None:
                assert np.isnan(got[name][i]), (i, name)
            else:
                # The command line reads the positions in long double, an ulp apart at most,
                # which PROJ's step along the meridian turns into a millionth of a degree.
                near = 1e-6 if grid_crs and name == "bearing_grid" else 1e-9
                assert got[name][i] == pytest.approx(w[name], abs=near), (i, name)


def test_frames_round_trip_and_sigma_holds_where_a_compass_does():
    model = norvane.Model(shipped("WMM2025.COF"))
    lat, lon = np.array([45.0, -33.9, 86.0]), np.array([-73.0, 18.4, 140.0])
    there = model.bearings(359.99, lat, lon, date="2025-09-01")
    for frame in ("magnetic", "grid"):
        back = model.bearings(there[f"bearing_{frame}"], lat, lon, date="2025-09-01", frame=frame)
        apart = np.abs((back["bearing_true"] - there["bearing_true"] + 180) % 360 - 180)
        assert (apart < 1e-9).all()
    field = model.field(lat, lon, date="2025-09-01")
    assert there["sigma_bearing_magnetic"][0] == field["sigma_D"][0]
    # Near the north dip pole H is below 2000 nT: no sigma, and the warning.
    assert field["H"][2] < 2000 and np.isnan(there["sigma_bearing_magnetic"][2])
    assert there["warnings"][2] & norvane.COMPASS_UNRELIABLE


@pytest.mark.parametrize("kwargs, says", [
    ({"bearing": 360.5}, "0 to 360"),
    ({"bearing": -1}, "0 to 360"),
    ({"bearing": float("nan")}, "0 to 360"),
    ({"frame": "north"}, "frame must be"),
    ({"grid_crs": "+proj=merc"}, "EPSG:CODE"),
    ({"grid_crs": "EPSG:4326"}, "not a projected CRS"),
])
def test_refuses_what_does_not_read(kwargs, says):
    args = {"bearing": 10.0, "frame": "true", "grid_crs": None}
    args.update(kwargs)
    with pytest.raises(ValueError, match=says):
        norvane.Model(shipped("IGRF2025.MD")).bearings(args.pop("bearing"), 45, -73, **args)
