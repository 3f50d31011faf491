"""elev_unit and height_ref: heights in km, m or ft above the ellipsoid or mean sea level, as
norvane-calc --elev-unit and --height-ref take them."""
import json
import subprocess

import numpy as np
import pytest

import norvane
from conftest import CALC, shipped

POINTS = [(45.5, -73.6, 120.0), (-33.9, 18.4, 0.0), (64.1, -21.9, 3000.0), (0.0, 179.9, -50.0),
          (-77.8, 166.7, 1500.0)]


def calc(model, unit, ref):
    text = "".join(f"2025-06-15,{a!r},{o!r},{e!r}\n" for a, o, e in POINTS)
    done = subprocess.run([CALC, "--coefficients", shipped(model), "--batch", "--json",
                           "--elev-unit", unit, "--height-ref", ref], input=text,
                          capture_output=True, text=True, check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]


@pytest.mark.parametrize("unit", ["km", "m", "ft"])
@pytest.mark.parametrize("ref", ["ellipsoid", "msl"])
def test_units_and_references_give_norvane_calcs_values(unit, ref):
    lat, lon, elev = (np.array(c) for c in zip(*POINTS))
    got = norvane.Model("WMM2025.COF").field(lat, lon, elev, "2025-06-15", elev_unit=unit,
                                             height_ref=ref)
    for i, want in enumerate(calc("WMM2025.COF", unit, ref)):
        for name in ("D", "I", "F", "dF_dt"):
            assert got[name][i] == pytest.approx(want[name], rel=1e-12, abs=1e-9), (i, name)


def test_a_grid_above_mean_sea_level_takes_each_nodes_geoid():
    m = norvane.Model()
    grid = m.grid((-20, 20, -10, 10), 10, 0.5, "2025-06-15", height_ref="msl")
    lat, lon = np.meshgrid(grid["lat"], grid["lon"], indexing="ij")
    points = m.field(lat, lon, 0.5, "2025-06-15", height_ref="msl")
    np.testing.assert_array_equal(grid["F"], points["F"])
    assert not np.array_equal(grid["F"], m.grid((-20, 20, -10, 10), 10, 0.5, "2025-06-15")["F"])


def test_the_earlier_elev_km_and_bad_options():
    m = norvane.Model("WMM2025.MD")
    assert float(m.field(10, 20, elev_km=3.0)["F"]) == float(m.field(10, 20, 3.0)["F"])
    assert float(m.field(10, 20, 3000.0, elev_unit="m")["F"]) == float(m.field(10, 20, 3.0)["F"])
    with pytest.raises(TypeError, match="elevation once"):
        m.field(10, 20, 3.0, elev_km=3.0)
    with pytest.raises(ValueError, match="elev_unit must be one of 'km', 'm', 'ft', not 'mi'"):
        m.field(10, 20, 3.0, elev_unit="mi")
    with pytest.raises(ValueError, match="height_ref must be one of 'ellipsoid', 'msl'"):
        m.grid(elev_unit="m", height_ref="geoid")
