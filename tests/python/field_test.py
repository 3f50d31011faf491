"""Model.field: the values of norvane-calc --batch --json, broadcasting, dates, threads, errors."""
import ast
import datetime
import os
import shutil
import subprocess
import sys
import threading

import numpy as np
import pytest

import norvane
from conftest import assert_same_as_calc, calc_json, shipped


def spread_points(n, seed, first_year, years):
    rng = np.random.default_rng(seed)
    lat = rng.uniform(-90, 90, n)
    lon = rng.uniform(-180, 180, n)
    elev = rng.uniform(0, 1000, n)
    year = first_year + rng.uniform(0, years, n)
    # The poles, the equator and the meridians where the library's own rules turn.
    edges = [(90, 180), (-90, -180), (0, 0), (89.99999, 0), (-55, 10), (55, -10), (84, 3),
             (72, 9)]
    for i, (a, o) in enumerate(edges):
        lat[i], lon[i] = a, o
    return lat, lon, elev, year


@pytest.mark.parametrize("model, first_year, years", [
    ("WMM2025.MD", 2025, 5),
    ("IGRF2025.MD", 2024, 7),  # dates before and after the model's five years: extrapolated
    ("IGRF1965.MD", 1965, 5),
])
def test_points_are_norvane_calc_values(model, first_year, years):
    path = shipped(model)
    lat, lon, elev, year = spread_points(1500, len(model) + first_year, first_year, years)
    expected = calc_json(path, [(repr(y), a, o, e) for y, a, o, e in zip(year, lat, lon, elev)])
    result = norvane.Model(path).field(lat, lon, elev, year)
    assert_same_as_calc(result, expected)
    assert (result["status"] == norvane.STATUS_OK).all()


# Points the call cannot take, dates the library refuses, and the edges of what it accepts: the
# statuses and values norvane-calc gives the same text.
FAILURES = [
    # date text, lat, lon, elev
    ("2025-06-15", float("nan"), 0.0, 0.0),
    ("2025-06-15", 10.0, float("nan"), 0.0),
    ("2025-06-15", 10.0, 20.0, float("nan")),
    ("2025-06-15", float("inf"), 0.0, 0.0),
    ("2025-06-15", 90.00001, 0.0, 0.0),
    ("2025-06-15", -90.0, -180.00001, 0.0),
    ("2025-06-15", 45.0, 180.0, 1e39),        # beyond the library's reals
    ("2025-06-15", 45.0, -73.0, -6400.0),     # inside the Earth's core: refused
    ("2025-06-15", 45.0, -73.0, -6000.0),     # the lowest height refused
    ("0050-06-15", 1.0, 1.0, 0.0),            # before the year 100: the library would read 1950
    ("2025-02-30", 1.0, 1.0, 0.0),            # no such day
    ("13/45/2025", 1.0, 1.0, 0.0),
    ("", 1.0, 1.0, 0.0),
    ("2025-06-15-X", 1.0, 1.0, 0.0),          # longer than the library's ten characters
    ("2027.5", 1.0, 1.0, 0.0),                # a decimal year as text
    ("6/15", 1.0, 1.0, 0.0),                  # two numbers: this year
    ("9999-12-31", 1.0, 1.0, 0.0),            # the rates from 365 days before
]


def test_failures_and_edges_are_norvane_calc_answers():
    path = shipped("WMM2025.MD")
    dates, lat, lon, elev = (np.array(c) for c in zip(*FAILURES))
    expected = calc_json(path, FAILURES)
    assert_same_as_calc(norvane.Model(path).field(lat, lon, elev, dates), expected)


def test_every_form_of_a_date_gives_the_same_day(wmm2025):
    forms = [
        2026.5,                                   # 2 July 2026 (the year's own 365 days)
        "2026-07-02",
        "2026.5",
        np.datetime64("2026-07-02"),
        np.datetime64("2026-07-02T23:59:59.999", "ms"),
        datetime.date(2026, 7, 2),
        datetime.datetime(2026, 7, 2, 12, 30),
    ]
    want = wmm2025.field(45.5, -73.6, 0.0, "07/02/2026")
    for form in forms:
        got = wmm2025.field(45.5, -73.6, 0.0, form)
        assert got["D"] == want["D"] and got["dF_dt"] == want["dF_dt"], form
    # An instant before 1970 belongs to its own day, not the next.
    igrf = norvane.Model(shipped("IGRF1965.MD"))
    assert (igrf.field(10, 10, 0, np.datetime64("1969-12-31T23:00"))["D"] ==
            igrf.field(10, 10, 0, "1969-12-31")["D"])
    # NaT and NaN dates are points the call cannot take.
    dates = np.array(["2026-07-02", "NaT"], dtype="datetime64[D]")
    assert list(wmm2025.field(0, 0, 0, dates)["status"]) == [0, norvane.STATUS_INPUT]
    assert wmm2025.field(0, 0, 0, np.nan)["status"] == norvane.STATUS_INPUT


def test_arguments_broadcast_the_numpy_way(wmm2025):
    lat = np.array([[-60.0], [0.0], [60.0]])
    lon = np.array([-120.0, 0.0, 45.0, 170.0])
    years = np.array([2025.5, 2026.5, 2027.5, 2028.5])
    r = wmm2025.field(lat, lon, 3.0, years)
    assert r["D"].shape == r["grid_zone"].shape == r["status"].shape == (3, 4)
    for i in range(3):
        for j in range(4):
            one = wmm2025.field(lat[i, 0], lon[j], 3.0, years[j])
            assert one["D"].shape == ()
            assert r["F"][i, j] == one["F"] and r["grid_zone"][i, j] == one["grid_zone"]
    # Non-contiguous and reversed views read the right elements.
    grid = np.arange(-80.0, 81.0, 10.0)
    assert (wmm2025.field(grid[::-3], 0.0, 0.0, 2026.0)["Z"] ==
            wmm2025.field(grid[::-3].copy(), 0.0, 0.0, 2026.0)["Z"]).all()
    assert wmm2025.field([], [], 0.0, 2026.0)["D"].shape == (0,)


@pytest.mark.parametrize("args, message", [
    (([1.0, 2.0, 3.0], [1.0, 2.0], 0.0, 2026.0), "do not broadcast"),
    ((np.zeros((2, 3)), np.zeros((3, 2)), 0.0, 2026.0), "do not broadcast"),
    ((0.0, 0.0, 0.0, ["2026-01-01", "2026-02-01"], ), None),
    ((["a"], 0.0, 0.0, 2026.0), "lat must be numbers"),
    ((0.0, 0.0, 0.0, [object()]), "date must be"),
    ((0.0, 0.0, 0.0, np.array([True])), "date must be"),
])
def test_bad_arguments_raise(wmm2025, args, message):
    if message is None:
        assert wmm2025.field(*args)["D"].shape == (2,)
        return
    with pytest.raises((ValueError, TypeError), match=message):
        wmm2025.field(*args)


def test_threads_split_the_points_without_changing_them(wmm2025):
    lat, lon, elev, year = spread_points(5000, 7, 2025, 5)
    one = wmm2025.field(lat, lon, elev, year, threads=1)
    for threads in (3, None):
        many = wmm2025.field(lat, lon, elev, year, threads=threads)
        for name in one:
            np.testing.assert_array_equal(one[name], many[name])
    with pytest.raises(ValueError, match="threads"):
        wmm2025.field(0, 0, threads=0)


def test_python_threads_share_a_model(wmm2025):
    lat, lon, elev, year = spread_points(3000, 11, 2025, 5)
    want = wmm2025.field(lat, lon, elev, year, threads=1)["D"]
    results = [None] * 4

    def run(k):
        results[k] = wmm2025.field(lat, lon, elev, year, threads=2)["D"]

    workers = [threading.Thread(target=run, args=(k,)) for k in range(4)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    for r in results:
        np.testing.assert_array_equal(r, want)


def test_model_files_that_do_not_open_raise(tmp_path):
    with pytest.raises(FileNotFoundError, match="no such model file"):
        norvane.Model(tmp_path / "IGRF2025.MD")
    junk = tmp_path / "JUNK2020.MD"
    junk.write_text("not a model\n" * 60)
    with pytest.raises(ValueError, match="not a readable model file"):
        norvane.Model(junk)
    short = tmp_path / "SHORT2020.MD"
    short.write_text("".join(open(shipped("WMM2020.MD")).readlines()[:40]))
    with pytest.raises(ValueError, match="not a readable model file"):
        norvane.Model(short)
    unnamed = tmp_path / "model.MD"
    shutil.copy(shipped("WMM2020.MD"), unnamed)
    with pytest.raises(ValueError, match="epoch year"):
        norvane.Model(unnamed)
    with pytest.raises(ValueError, match="255"):
        norvane.Model(tmp_path / ("x" * 300 + "2020.MD"))
    with pytest.raises(ValueError, match=r"\.MD"):
        norvane.Model(tmp_path / "WMM2020.txt")


def test_a_model_file_removed_after_opening_fails_each_point(tmp_path):
    path = tmp_path / "WMM2025.MD"
    shutil.copy(shipped("WMM2025.MD"), path)
    model = norvane.Model(path)
    assert model.field(10, 10, 0, 2026.0)["status"] == norvane.STATUS_OK
    path.unlink()
    r = model.field([10, 20], [10, 20], 0, 2026.0)
    assert list(r["status"]) == [norvane.STATUS_MISSING] * 2
    assert np.isnan(r["D"]).all()


def test_shipped_models_are_listed_and_open_by_name():
    names = [os.path.basename(p) for p in norvane.models()]
    assert "IGRF2025.MD" in names and "WMM2025.MD" in names and names == sorted(names)
    assert norvane.Model("WMM2025.MD").path == shipped("WMM2025.MD")


def test_dates_follow_the_library_regional_order(tmp_path):
    # Under a day-first order with '.', the module writes the dates it hands on in that order:
    # the same values as the default order, and as norvane-calc under the same settings.
    ini = tmp_path / "intl.ini"
    ini.write_text("[intl]\nsShortDate=dd.MM.yyyy\nsDate=.\nsDecimal=,\n")
    env = dict(os.environ, NORVANE_INTL=str(ini))
    code = ("import norvane, numpy as np\n"
            "m = norvane.Model('WMM2025.MD')\n"
            "for d in ['2026-03-04', 2026.17, np.datetime64('2026-03-04'), '04.03.2026']:\n"
            "    print(repr(float(m.field(45.5, -73.6, 1.0, d)['dD_dt'])))\n")
    out = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                         check=True).stdout.split()
    want = calc_json(shipped("WMM2025.MD"), [("2026-03-04", 45.5, -73.6, 1.0)], env=env)
    default = norvane.Model("WMM2025.MD").field(45.5, -73.6, 1.0, "2026-03-04")["dD_dt"]
    assert [float(v) for v in out[:3]] == [want[0]["dD_dt"]] * 3 == [float(default)] * 3
    assert float(out[3]) == want[0]["dD_dt"]  # 4 March in the regional order, not 3 April


def test_stub_names_what_the_package_exports():
    stub = os.path.join(os.path.dirname(norvane.__file__), "__init__.pyi")
    tree = ast.parse(open(stub).read())
    names = {n.target.id for n in tree.body if isinstance(n, ast.AnnAssign)}
    names |= {n.name for n in tree.body if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
    assert set(norvane.__all__) <= names
    model = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "Model")
    methods = {n.name for n in model.body if isinstance(n, ast.FunctionDef)}
    assert {"field", "grid", "path"} <= methods


def test_without_rates_every_other_value_is_the_same(wmm2025):
    lat, lon, elev, year = spread_points(3000, 13, 2024, 7)
    full = wmm2025.field(lat, lon, elev, year)
    rateless = wmm2025.field(lat, lon, elev, year, rates=False)
    rates = {"dD_dt", "dI_dt", "dH_dt", "dX_dt", "dY_dt", "dZ_dt", "dF_dt"}
    assert set(rateless) == set(full) - rates
    for name in rateless:
        np.testing.assert_array_equal(rateless[name], full[name], err_msg=name)
