"""Model over the official .COF and .shc files: the published test values, exact decimal years,
the published uncertainty, grids on the row engine, and files that do not read."""
import os

import numpy as np
import pytest

import norvane
from conftest import assert_same_as_calc, calc_json, shipped

TEST_VALUES = os.path.join(os.path.dirname(__file__), "..", "models", "WMM2020testvalues.txt")


def official_rows():
    rows = [line.split() for line in open(TEST_VALUES)
            if line.strip() and not line.startswith("#")]
    return np.array(rows, dtype=float)


def test_wmm2020_cof_gives_the_official_test_values():
    t = official_rows()
    year, alt, lat, lon = t[:, 0], t[:, 1], t[:, 2], t[:, 3]
    lon = np.where(lon > 180, lon - 360, lon)
    r = norvane.Model("WMM2020.COF").field(lat, lon, alt, year)
    assert (r["status"] == norvane.STATUS_OK).all()
    for column, name in enumerate(["X", "Y", "Z", "H", "F"], start=4):
        np.testing.assert_allclose(r[name], t[:, column], atol=0.06, rtol=0, err_msg=name)
    for column, name in ((9, "I"), (10, "D")):
        np.testing.assert_allclose(r[name], t[:, column], atol=0.006, rtol=0, err_msg=name)
    # The rates, away from the poles where the table lists 0.
    away = np.abs(lat) < 90
    for column, name in enumerate(["dX_dt", "dY_dt", "dZ_dt", "dH_dt", "dF_dt"], start=12):
        np.testing.assert_allclose(r[name][away], t[away, column], atol=0.06, rtol=0,
                                   err_msg=name)


@pytest.mark.parametrize("name, first_year, years, points", [
    ("WMM2025.COF", 2025, 5, 600),
    ("IGRF14.shc", 1995, 40, 600),       # across epochs, and past the last one
    ("WMMHR2025.COF", 2025, 5, 40),      # degree 133: a few points
])
def test_points_are_norvane_calc_coefficients_values(name, first_year, years, points):
    rng = np.random.default_rng(points + first_year)
    lat = rng.uniform(-90, 90, points)
    lon = rng.uniform(-180, 180, points)
    elev = rng.uniform(-1, 850, points)
    year = first_year + rng.uniform(0, years, points)
    lat[:2], lon[:2] = (90, -90), (180, 0)
    elev[2:4] = (-30.0, 1500.0)  # outside the heights a WMM file is stated for
    dates = np.where(np.arange(points) % 2 == 0, [f"{y!r}" for y in year],
                     [str(np.datetime64("1970-01-01") + int((y - 1970) * 365.2425))
                      for y in year])
    path = shipped(name)
    expected = calc_json(path, list(zip(dates, lat, lon, elev)))
    assert_same_as_calc(norvane.Model(path).field(lat, lon, elev, dates), expected)


def test_dates_are_exact_decimal_years():
    m = norvane.Model("WMM2025.COF")
    at = lambda date: float(m.field(45.5, -73.6, 0.0, date)["Z"])  # noqa: E731
    assert at("2025-07-02") == at(2025 + 182 / 365) == at(np.datetime64("2025-07-02"))
    assert at(np.datetime64("2025-07-02T12:00")) == at(2025 + 182.5 / 365)
    assert at("2027.25") == at(2027.25) != at("2027-04-02")   # no rounding to a calendar day
    assert m.field(0, 0, 0, np.datetime64("NaT"))["status"] == norvane.STATUS_INPUT


@pytest.mark.parametrize("name, sigma_f", [("WMM2025.COF", 138.0), ("WMMHR2025.COF", 133.0),
                                          ("IGRF14.shc", None)])
def test_uncertainty_is_the_published_error_model(name, sigma_f):
    m = norvane.Model(name)
    r = m.field([45.5, -33.9], [-73.6, 18.4], 0.0, 2026.0)
    assert set(norvane.RECORD) <= set(r)
    assert set(norvane.SIGMAS) <= set(r)
    if sigma_f is None:
        assert not m.info["has_uncertainty"] and np.isnan(r["sigma_F"]).all()
    else:
        assert m.info["has_uncertainty"] and (r["sigma_F"] == sigma_f).all()
        assert (r["sigma_D"] > 0).all()


def test_full_grid_rows_match_points():
    m = norvane.Model("WMMHR2025.COF")
    g = m.grid((170, -170, -60, 60), 10.0, elev_km=5.0, date="2026-01-01")
    lon = np.where(g["lon"] > 180, g["lon"] - 360, g["lon"])
    at = m.field(g["lat"][:, None], lon[None, :], 5.0, "2026-01-01")
    for name in ("X", "Y", "Z", "dX_dt", "dY_dt", "dZ_dt"):
        np.testing.assert_allclose(g[name], at[name], atol=1e-6, rtol=0, err_msg=name)
    np.testing.assert_array_equal(g["grid_zone"], at["grid_zone"])


def test_full_model_files_that_do_not_read_raise(tmp_path):
    with pytest.raises(FileNotFoundError):
        norvane.Model(tmp_path / "WMM2025.COF")
    bad = tmp_path / "BAD.COF"
    lines = open(os.path.join(norvane.MODEL_DIR, "WMM2025.COF")).read().splitlines()
    lines[5] = "  4  2  junk"
    bad.write_text("\n".join(lines) + "\n")
    with pytest.raises(ValueError, match=r"BAD\.COF:6"):
        norvane.Model(bad)
