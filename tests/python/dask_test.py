"""norvane.dask.field on a local cluster of two worker processes: norvane-calc's values."""
import os
import sys

import numpy as np
import pandas as pd
import pytest

import norvane
import norvane.dask
from conftest import assert_same_as_calc, calc_json, shipped

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def points(n):
    rng = np.random.default_rng(5)
    days = rng.integers(0, 5 * 365, n)
    return pd.DataFrame({
        "lat": rng.uniform(-90, 90, n),
        "lon": rng.uniform(-180, 180, n),
        "elev": rng.uniform(0, 100, n),
        "date": np.datetime64("2025-01-01") + days.astype("timedelta64[D]"),
        "id": np.arange(n),
    })


def test_partitions_computed_on_workers_hold_norvane_calc_values():
    frame = points(2000)
    expected = calc_json(shipped("WMM2025.MD"), [
        (str(d.date()), a, o, e) for d, a, o, e in
        zip(frame["date"], frame["lat"], frame["lon"], frame["elev"])])
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, worker_dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        lazy = norvane.dask.field(dd.from_pandas(frame, npartitions=4), "WMM2025.MD")
        assert list(lazy.columns) == list(frame.columns) + list(norvane.dask.columns("WMM2025.MD"))
        result = lazy.compute()
        loaded = client.run(lambda: "norvane._norvane" in sys.modules)
        pids = client.run(os.getpid)
    assert sum(loaded.values()) >= 1 and os.getpid() not in pids.values()
    assert list(result["id"]) == list(range(2000))
    assert_same_as_calc({name: result[name].to_numpy()
                         for name in norvane.dask.columns("WMM2025.MD")},
                        expected)
    assert result.dtypes["D"] == np.float64 and result.dtypes["status"] == np.int8


def test_columns_are_named_and_checked_before_anything_runs():
    frame = dd.from_pandas(points(10).rename(columns={"lat": "phi"}), npartitions=2)
    with pytest.raises(KeyError, match="no lat column 'lat' or 'latitude'.*'phi', 'lon'"):
        norvane.dask.field(frame, "WMM2025.MD")
    # Without the elevation and date columns: 0 km and, here, a fixed date column of text.
    frame = dd.from_pandas(points(10)[["lat", "lon"]].assign(when="2026-01-01"), npartitions=2)
    got = norvane.dask.field(frame, "WMM2025.MD", elev=None, date="when").compute(
        scheduler="synchronous")
    want = norvane.Model("WMM2025.MD").field(frame["lat"].compute().to_numpy(),
                                             frame["lon"].compute().to_numpy(), 0.0,
                                             "2026-01-01")
    np.testing.assert_array_equal(got["F"].to_numpy(), want["F"])
    # A full model's columns: its uncertainties instead of the library's record.
    got = norvane.dask.field(frame, "WMM2025.COF", elev=None, date="when").compute(
        scheduler="synchronous")
    assert list(got.columns[3:]) == list(norvane.dask.columns("WMM2025.COF"))
    assert (got["sigma_F"] == 138.0).all() and "Bx" in got


@pytest.mark.parametrize("model", [None, "WMMHR", "WMM2025.MD", norvane.Model("IGRF14.shc")])
def test_the_usual_column_names_and_the_meta_of_what_partitions_give(model):
    points_frame = points(40).rename(columns={"lat": "Latitude", "lon": "LNG",
                                                       "elev": "alt", "date": "Timestamp"})
    points_frame["Timestamp"] = points_frame["Timestamp"].dt.tz_localize("Europe/Paris")
    lazy = norvane.dask.field(dd.from_pandas(points_frame, npartitions=3), model)
    got = lazy.compute(scheduler="synchronous")
    assert list(lazy._meta.columns) == list(got.columns)
    assert dict(lazy._meta.dtypes) == dict(got.dtypes)
    want = norvane.field_frame(points_frame, model=model)
    pd.testing.assert_frame_equal(got, want)
