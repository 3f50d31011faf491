"""The algorithm Magnetic field at points against norvane-calc --batch --json on the same points:
dates from date, date-and-time, text and number fields and one fixed date, NULL dates, missing
and invalid geometries, heights from a field in other units, and the layer's metadata."""
import datetime

import pytest
from qgis.core import NULL, QgsGeometry, QgsPointXY, QgsProject
from qgis.PyQt.QtCore import QDate, QDateTime, QTime, Qt, QVariant

from conftest import calc_json, features_of, memory_layer, projected_points, run, shipped

# A world of points (lon, lat) away from the projection's edges, in Web Mercator.
LONLAT = [(-73.6, 45.5), (2.35, 48.85), (151.2, -33.9), (-120.0, 70.0), (100.0, -75.0),
          (0.0, 0.0), (179.9, 10.0), (-179.9, -10.0), (30.0, 60.0), (-60.0, -50.0)]
CRS = "EPSG:3857"
ELEMENT_NAMES = ("D", "I", "H", "X", "Y", "Z", "F", "dD_dt", "dI_dt", "dH_dt", "dX_dt", "dY_dt",
                 "dZ_dt", "dF_dt", "GV", "grid_declination", "grid_zone", "sigma_D", "sigma_I",
                 "sigma_H", "sigma_X", "sigma_Y", "sigma_Z", "sigma_F")


def _days(i):
    return datetime.date(2025, 1, 1) + datetime.timedelta(days=97 * i)


def _layer(rows_extra=()):
    points, used = projected_points(CRS, LONLAT)
    fields = [("name", QVariant.String), ("day", QVariant.Date), ("instant", QVariant.DateTime),
              ("text", QVariant.String), ("year", QVariant.Double), ("h_m", QVariant.Double)]
    rows = []
    for i, p in enumerate(points):
        day = _days(i)
        instant = QDateTime(QDate(day.year, day.month, day.day), QTime(6 * (i % 4), 30), Qt.UTC)
        rows.append((p, [f"p{i}", QDate(day.year, day.month, day.day), instant,
                         day.isoformat() if i % 2 else f"{2025 + i / 4!r}", 2025.0 + i / 3,
                         250.0 * i]))
    rows.extend(rows_extra)
    return memory_layer("Point", CRS, fields, rows), used


def _decimal_year(day, hour):
    start = datetime.datetime(day.year, 1, 1)
    t = datetime.datetime(day.year, day.month, day.day, hour, 30)
    return day.year + (t - start) / (datetime.datetime(day.year + 1, 1, 1) - start)


def _expect_equal(feature, want):
    for name in ELEMENT_NAMES:
        got = feature[name]
        value = want.get(name)
        if value is None:
            assert got == NULL, (name, got)
        else:
            assert got == value, (feature["name"], name, value, got)
    assert feature["warnings"] == (";".join(want["warnings"]) or NULL) or \
        feature["warnings"] == ";".join(want["warnings"])


@pytest.mark.parametrize("date_field, date_of", [
    ("day", lambda i: _days(i).isoformat()),
    ("instant", lambda i: repr(_decimal_year(_days(i), 6 * (i % 4)))),
    ("text", lambda i: _days(i).isoformat() if i % 2 else f"{2025 + i / 4!r}"),
    ("year", lambda i: repr(2025.0 + i / 3)),
    (None, lambda i: "2026-02-01"),
])
@pytest.mark.parametrize("model, file", [(0, "IGRF14.shc"), (1, "WMM2025.COF")])
def test_fields_are_norvane_calcs_for_each_kind_of_date(date_field, date_of, model, file):
    layer, used = _layer()
    parameters = {"INPUT": layer, "MODEL": model, "OUTPUT": "memory:"}
    if date_field:
        parameters["DATE_FIELD"] = date_field
    else:
        parameters["DATE"] = QDateTime(QDate(2026, 2, 1), QTime(0, 0))
    results, feedback = run("fieldatpoints", parameters)
    out = results["OUTPUT"]
    assert out.crs().authid() == CRS
    want = calc_json(shipped(file), [(date_of(i), lat, lon, 0.0)
                                     for i, (lat, lon) in enumerate(used)])
    got = features_of(out)
    assert len(got) == len(used)
    for f, w in zip(got, want):
        assert w["status"] == "0"
        _expect_equal(f, w)
        assert f["name"].startswith("p")  # the layer's own fields kept
    assert feedback.warnings == []


def test_heights_from_a_field_in_metres_and_a_model_file():
    layer, used = _layer()
    results, _ = run("fieldatpoints", {"INPUT": layer, "DATE_FIELD": "day", "HEIGHT_FIELD": "h_m",
                                       "HEIGHT_UNIT": 1, "MODEL_FILE": shipped("IGRF2025.MD"),
                                       "OUTPUT": "memory:"})
    want = calc_json(shipped("IGRF2025.MD"), [(_days(i).isoformat(), lat, lon, 0.25 * i)
                                             for i, (lat, lon) in enumerate(used)])
    for f, w in zip(features_of(results["OUTPUT"]), want):
        for name in ("D", "I", "F", "dD_dt", "grid_declination"):
            assert f[name] == w[name], (name, f[name], w[name])
        assert f["sigma_D"] == NULL  # a .MD model publishes no uncertainty


def test_heights_above_mean_sea_level_are_norvane_calcs():
    layer, used = _layer()
    results, _ = run("fieldatpoints", {"INPUT": layer, "DATE_FIELD": "day", "HEIGHT": 1500,
                                       "HEIGHT_UNIT": 1, "HEIGHT_REF": 1, "OUTPUT": "memory:"})
    want = calc_json(shipped("IGRF14.shc"), [(_days(i).isoformat(), lat, lon, 1.5)
                                            for i, (lat, lon) in enumerate(used)],
                     ["--height-ref", "msl"])
    for f, w in zip(features_of(results["OUTPUT"]), want):
        for name in ("D", "I", "H", "Z", "F"):
            assert f[name] == pytest.approx(w[name], rel=1e-9, abs=1e-9), (name, f[name], w)


def test_null_dates_missing_and_invalid_points_stay_null_with_one_warning_each():
    p = QgsGeometry.fromPointXY(QgsPointXY(1e6, 1e6))
    extra = [
        (p, ["nodate", NULL, NULL, NULL, NULL, 0.0]),
        (p, ["nodate2", NULL, NULL, NULL, NULL, 0.0]),
        (None, ["nogeometry", QDate(2025, 6, 1), NULL, "2025-06-01", 2025.5, 0.0]),
        (QgsGeometry.fromWkt("Point EMPTY"), ["empty", QDate(2025, 6, 1), NULL, "x", 2025.5, 0]),
        (QgsGeometry.fromWkt("MultiPoint ((0 0), (1e6 1e6))"),
         ["two", QDate(2025, 6, 1), NULL, "x", 2025.5, 0.0]),
        (QgsGeometry.fromPointXY(QgsPointXY(1e6, 1e6)),
         ["unreadable", QDate(2025, 6, 1),
          QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt.UTC), "not a date", 2025.5, 0.0]),
    ]
    layer, used = _layer(extra)
    for field in ("day", "instant", "text"):
        results, feedback = run("fieldatpoints", {"INPUT": layer, "DATE_FIELD": field,
                                                  "FIELDS": [0, 6, 16, 24, 25],
                                                  "OUTPUT": "memory:"})
        got = {f["name"]: f for f in features_of(results["OUTPUT"])}
        assert len(got) == len(used) + len(extra)
        for name in ("nodate", "nodate2", "nogeometry", "empty", "two"):
            assert got[name]["D"] == NULL and got[name]["F"] == NULL, (field, name)
            assert got[name]["grid_zone"] == NULL and got[name]["status"] == NULL
        assert got["p3"]["D"] != NULL
        no_date = [w for w in feedback.warnings if "without a date" in w]
        no_point = [w for w in feedback.warnings if "without a single point" in w]
        assert len(no_date) == 1 and no_date[0].startswith("2 "), feedback.warnings
        assert len(no_point) == 1 and no_point[0].startswith("3 "), feedback.warnings
        if field == "text":
            assert got["unreadable"]["D"] == NULL and got["unreadable"]["status"] == "input"
            assert any(w.startswith("1 point(s)") for w in feedback.warnings)


def test_output_layer_carries_the_models_metadata():
    layer, _ = _layer()
    results, _ = run("fieldatpoints", {"INPUT": layer, "DATE": QDateTime(QDate(2026, 2, 1),
                                                                         QTime(0, 0)),
                                       "MODEL": 2, "OUTPUT": "TEMPORARY_OUTPUT"}, load=True)
    loaded = QgsProject.instance().mapLayer(results["OUTPUT"]) \
        if isinstance(results["OUTPUT"], str) else results["OUTPUT"]
    md = loaded.metadata()
    assert md.title() == "Magnetic field at points"
    assert "WMMHR2025.COF" in md.abstract() and "epoch 2025.0" in md.abstract()
    assert any("SHA-256" in h for h in md.history())
    extents = md.extent().temporalExtents()
    assert len(extents) == 1 and extents[0].begin().date() == QDate(2026, 2, 1)
    QgsProject.instance().removeMapLayer(loaded.id())



def test_a_time_with_a_zone_is_its_instant():
    points, used = projected_points(CRS, LONLAT[:3])
    utc = QDateTime(QDate(2026, 5, 1), QTime(6, 30), Qt.UTC)
    zoned = QDateTime(QDate(2026, 5, 1), QTime(8, 30), Qt.OffsetFromUTC, 7200)
    layer = memory_layer("Point", CRS, [("name", QVariant.String),
                                        ("instant", QVariant.DateTime)],
                         [(p, [f"p{i}", zoned if i % 2 else utc]) for i, p in enumerate(points)])
    results, _ = run("fieldatpoints", {"INPUT": layer, "DATE_FIELD": "instant",
                                       "OUTPUT": "memory:"})
    start = datetime.datetime(2026, 1, 1)
    year = 2026 + (datetime.datetime(2026, 5, 1, 6, 30) - start) / (
        datetime.datetime(2027, 1, 1) - start)
    want = calc_json(shipped("IGRF14.shc"), [(repr(year), lat, lon, 0.0) for lat, lon in used])
    for f, w in zip(features_of(results["OUTPUT"]), want):
        assert (f["D"], f["F"]) == (w["D"], w["F"]), f["name"]
