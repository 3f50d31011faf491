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


@pytest.mark.parametrize("name, sigma_f", [("WMM2025.COF", 138.0), ("WMMHR2025.COF", 134.0),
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


def _wmm2025_with(line_index, text):
    data = open(os.path.join(norvane.MODEL_DIR, "WMM2025.COF"), "rb").read().split(b"\n")
    data[line_index] = text
    return b"\n".join(data)


@pytest.mark.parametrize("line, text, message", [
    (0, b"    2025.0            WMM-\xff2025     11/13/2024", r"X\.COF:1: the header is not UTF-8"),
    (5, b"  2  2  \xff  0.0  0.0  0.0", r"X\.COF:6: not a number: '\ufffd'"),
    (5, b"  2  2  1e308  0.0  0.0  0.0", r"X\.COF:6: g\(2,2\) = 1e\+308 nT lies beyond"),
])
def test_files_with_bytes_that_are_no_text_or_absurd_values_raise_value_error(
        tmp_path, line, text, message):
    bad = tmp_path / "X.COF"
    bad.write_bytes(_wmm2025_with(line, text))
    with pytest.raises(ValueError, match=message):
        norvane.Model(bad)


def test_a_file_cut_inside_its_last_number_raises(tmp_path):
    cut = tmp_path / "IGRF14.shc"
    cut.write_bytes(open(os.path.join(norvane.MODEL_DIR, "IGRF14.shc"), "rb").read()[:-3])
    with pytest.raises(ValueError, match=r"IGRF14\.shc:\d+: the last line has no line end"):
        norvane.Model(cut)


def test_a_file_name_that_is_no_utf8_opens_and_its_info_reads(tmp_path):
    folder = os.path.join(os.fsencode(tmp_path), b"\xff")
    os.mkdir(folder)
    path = os.path.join(folder, b"WMM2025.COF")
    with open(path, "wb") as f:
        f.write(open(os.path.join(norvane.MODEL_DIR, "WMM2025.COF"), "rb").read())
    model = norvane.Model(path)
    assert model.info["name"] == "WMM-2025"
    assert float(model.field(45.0, 10.0, 0.0, 2026.0)["status"]) == 0
    os.remove(path)
    with pytest.raises(FileNotFoundError, match="no such model file"):
        norvane.Model(path)


def test_a_point_beyond_the_range_of_numbers_fails(tmp_path):
    # Within the coefficients' limits, but of a degree whose field far below the surface lies
    # beyond the range of float64: status 9 and NaN values, never status 0.
    deep = tmp_path / "DEEP.shc"
    degree = 400
    rows = [f"{n} {(k + 1) // 2 if k % 2 else -(k // 2)} 1.0 1.0"
            for n in range(1, degree + 1) for k in range(2 * n + 1)]
    deep.write_text(f"# DEEP\n1 {degree} 2 2 1 2000.0 2005.0\n 2000.0 2005.0\n"
                    + "\n".join(rows) + "\n")
    r = norvane.Model(deep).field(10.0, 10.0, [-5999.0, 0.0], 2001.0)
    assert list(r["status"]) == [norvane.STATUS_INCOMPLETE, 0]
    assert all(np.isnan(r[k][0]) for k in norvane.VALUES + norvane.SIGMAS)
    assert all(np.isfinite(r[k][1]) for k in norvane.VALUES if k not in ("GV",))
