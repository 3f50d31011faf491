"""field_frame: the values of Model.field on the frame's columns, found by their usual names,
the index kept, and one clear error naming the column for what cannot be read."""
import datetime

import numpy as np
import pandas as pd
import pytest

import norvane
import norvane.dask
from conftest import CALC_PROVENANCE, assert_same_as_calc, calc_json, shipped


def frame(n=200, seed=3, names=("lat", "lon", "elev", "time")):
    rng = np.random.default_rng(seed)
    seconds = rng.integers(0, 4 * 365 * 86400, n)
    return pd.DataFrame({
        names[0]: rng.uniform(-89, 89, n),
        names[1]: rng.uniform(-180, 180, n),
        names[2]: rng.uniform(0, 50, n),
        names[3]: pd.Timestamp("2025-01-01", tz="UTC") + pd.to_timedelta(seconds, unit="s"),
        "id": np.arange(n),
    }, index=pd.Index(np.arange(n)[::-1] * 10, name="row"))


@pytest.mark.parametrize("names", [
    ("lat", "lon", "elev", "time"),
    ("Latitude", "LON", "alt", "Timestamp"),
    ("latitude", "lng", "Height", "date"),
    ("LAT", "longitude", "elevation", "datetime"),
])
@pytest.mark.parametrize("model", ["WMM2025.MD", "WMMHR2025.COF", None])
def test_the_usual_names_give_model_field_values_with_the_index_kept(names, model):
    points = frame(names=names)
    got = norvane.field_frame(points, model=model)
    opened = norvane.Model(model)
    want = opened.field(points[names[0]].to_numpy(), points[names[1]].to_numpy(),
                        points[names[2]].to_numpy(), points[names[3]].dt.tz_convert(None))
    assert got.index.equals(points.index) and list(got.columns[:5]) == list(points.columns)
    pd.testing.assert_frame_equal(got[list(points.columns)], points)
    for name, values in want.items():
        np.testing.assert_array_equal(got[name].to_numpy(), values, err_msg=name)
    assert list(got.columns[5:]) == list(norvane.dask.columns(opened))


def test_the_values_are_norvane_calcs_for_a_md_model():
    points = frame(300).assign(time=lambda f: f["time"].dt.tz_convert(None).dt.normalize())
    want = calc_json(shipped("IGRF2025.MD"), [
        (str(t.date()), a, o, e) for t, a, o, e in
        zip(points["time"], points["lat"], points["lon"], points["elev"])])
    got = norvane.field_frame(points, model="IGRF2025.MD")
    skipped = ("status",) + CALC_PROVENANCE
    assert_same_as_calc({n: got[n].to_numpy() for n in want[0] if n not in skipped} |
                        {"status": got["status"].to_numpy()}, want)


def test_named_columns_and_left_out_ones():
    points = frame(20).rename(columns={"lat": "phi", "lon": "lambda"})
    got = norvane.field_frame(points, lat="phi", lon="lambda", elev=None, time=None,
                              model="WMM2025.COF")
    want = norvane.Model("WMM2025.COF").field(points["phi"], points["lambda"], 0.0, None)
    np.testing.assert_array_equal(got["F"].to_numpy(), want["F"])
    # A column of a result's name is replaced, not doubled.
    again = norvane.field_frame(got, lat="phi", lon="lambda", elev=None, time=None,
                                model="WMM2025.COF")
    assert list(again.columns) == list(got.columns)


def test_naive_aware_and_text_times_of_one_instant_give_the_same_values():
    instants = pd.Series(pd.to_datetime(["2025-03-30 00:59:59", "2025-06-15 12:30",
                                         "2026-12-31 23:30", "2027-01-01 00:00"]))
    lat, lon = np.array([45.5, -33.9, 64.1, 0.0]), np.array([-73.6, 18.4, -21.9, 179.5])
    kinds = {
        "naive": instants,
        "aware": instants.dt.tz_localize("UTC").dt.tz_convert("Asia/Kathmandu"),
        "text": instants.dt.tz_localize("UTC").dt.tz_convert("America/St_Johns").map(
            lambda t: t.isoformat()),
        "objects": pd.Series([t.to_pydatetime().replace(tzinfo=datetime.timezone.utc)
                              for t in instants], dtype=object),
    }
    for model in ("IGRF14.shc", "IGRF2025.MD"):
        results = {k: norvane.field_frame(pd.DataFrame({"lat": lat, "lon": lon, "time": v}),
                                          model=model) for k, v in kinds.items()}
        for k, got in results.items():
            pd.testing.assert_frame_equal(got.drop(columns="time"),
                                          results["naive"].drop(columns="time"), obj=k)
        assert (results["naive"]["status"] == 0).all()


@pytest.mark.parametrize("change, error, message", [
    (lambda f: f.rename(columns={"lat": "y"}), KeyError,
     r"no lat column 'lat' or 'latitude'.*columns are: 'y', 'lon', 'elev', 'time', 'id'"),
    (lambda f: f.assign(Latitude=1.0), KeyError, r"several columns match \('lat', 'Latitude'\)"),
    (lambda f: f.assign(lat=f["lat"].astype(str)), TypeError, r"column 'lat' \(lat\) must hold "
     "numbers, not object"),
    (lambda f: f.assign(elev=True), TypeError, r"column 'elev' \(elev\) must hold numbers"),
    (lambda f: f.assign(time=f["time"].where(f.index != 50)), ValueError,
     r"column 'time' \(time\) has no time \(NaT\) at rows 50"),
    (lambda f: f.assign(time=[t.tz_convert("Europe/Oslo" if i % 2 else "UTC")
                              for i, t in enumerate(f["time"])]), ValueError,
     r"column 'time' \(time\): timestamps of several time zones \(Europe/Oslo, UTC\)"),
    (lambda f: f.assign(time=list(f["time"].dt.tz_convert(None)[:-1]) + [f["time"].iloc[-1]]),
     ValueError, r"column 'time' \(time\): timestamps of several time zones \(UTC, no zone\)"),
    (lambda f: f.assign(time=["2025-01-01"] * (len(f) - 1) + [None]), ValueError,
     r"column 'time' \(time\) has no time at rows 0"),
    (lambda f: f.assign(time=pd.to_timedelta(f["id"], unit="s")), TypeError,
     r"column 'time' \(time\) must hold datetimes, decimal years or text, not timedelta64"),
])
def test_bad_columns_give_one_error_naming_the_column(change, error, message):
    with pytest.raises(error, match=message):
        norvane.field_frame(change(frame(10)), model="WMM2025.MD")


def test_a_time_that_does_not_read_marks_its_row():
    points = frame(3).assign(time=["2025-06-15T12:30Z", "2025-06-15T25:00Z", "15 June"])
    got = norvane.field_frame(points, model="WMM2025.COF")
    assert got["status"].tolist() == [0, norvane.STATUS_INPUT, norvane.STATUS_INPUT]
    assert np.isnan(got["D"].iloc[1])
