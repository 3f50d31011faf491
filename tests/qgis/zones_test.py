"""The algorithm Weak-field zones against norvane-calc --zones: the same zones at one date, and
each date of a span of years with its date."""
import datetime

from qgis.core import QgsVectorLayer
from qgis.PyQt.QtCore import QDate, QDateTime, QTime

from conftest import calc, features_of, run
from norvane_qgis.zones import dates_of_span


def _want(tmp_path, date, step):
    path = str(tmp_path / f"zones-{date}.gpkg")
    calc(["--coefficients", "IGRF14.shc", "--zones", "--step", str(step), "--date", date,
          "-o", path])
    return [(f["zone"], f.geometry().asWkt(17)) for f in
            QgsVectorLayer(path, "want", "ogr").getFeatures()]


def test_zones_are_norvane_calcs_at_each_date_of_a_span(tmp_path):
    results, _ = run("weakfieldzones", {
        "STEP": 2.0, "DATE": QDateTime(QDate(2020, 7, 1), QTime(0, 0)),
        "END_DATE": QDateTime(QDate(2030, 1, 1), QTime(0, 0)), "YEARS": 4, "OUTPUT": "memory:"})
    got = features_of(results["OUTPUT"])
    dates = ["2020-07-01", "2024-07-01", "2028-07-01"]
    assert sorted({f["date"].toString("yyyy-MM-dd") for f in got}) == dates
    for date in dates:
        mine = [(f["zone"], f.geometry().asWkt(17)) for f in got
                if f["date"].toString("yyyy-MM-dd") == date]
        assert mine == _want(tmp_path, date, 2.0)
        assert {z for z, _ in mine} == {"blackout", "caution"}


def test_one_date():
    results, _ = run("weakfieldzones", {"STEP": 5.0, "DATE": QDateTime(QDate(2025, 1, 1),
                                                                      QTime(0, 0)),
                                        "OUTPUT": "memory:"})
    got = features_of(results["OUTPUT"])
    assert {f["date"] for f in got} == {QDate(2025, 1, 1)}
    assert results["OUTPUT"].metadata().title() == "Weak-field zones"


def test_span_dates():
    d = datetime.date
    assert dates_of_span(d(2020, 1, 1), None, 1) == [d(2020, 1, 1)]
    assert dates_of_span(d(2020, 1, 1), d(2019, 1, 1), 1) == [d(2020, 1, 1)]
    assert dates_of_span(d(2020, 1, 1), d(2022, 1, 1), 1) == [d(2020, 1, 1), d(2021, 1, 1),
                                                              d(2022, 1, 1)]
    assert dates_of_span(d(2020, 2, 29), d(2023, 1, 1), 1) == [d(2020, 2, 28), d(2021, 2, 28),
                                                              d(2022, 2, 28)]
