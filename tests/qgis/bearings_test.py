"""The algorithm Magnetic bearings of lines against norvane-calc --bearing at each segment's
midpoint, geodesic bearings of known segments, dates from a field with a NULL, and lines without
two vertices."""
import json

import pytest
from qgis.core import NULL, QgsCoordinateReferenceSystem, QgsCoordinateTransform, QgsGeometry
from qgis.core import QgsPointXY, QgsProject
from qgis.PyQt.QtCore import QDate, QDateTime, QTime, QVariant

from conftest import WGS84, calc, features_of, memory_layer, run

CRS = "EPSG:3857"


def _line(lonlat):
    there = QgsCoordinateTransform(WGS84, QgsCoordinateReferenceSystem(CRS),
                                   QgsProject.instance().transformContext())
    return QgsGeometry.fromPolylineXY([there.transform(QgsPointXY(x, y)) for x, y in lonlat])


ROUTES = [("north", [(10.0, 0.0), (10.0, 5.0)]),
          ("east", [(0.0, 0.0), (5.0, 0.0)]),
          ("route", [(-73.6, 45.5), (-60.0, 50.0), (-30.0, 55.0), (-5.0, 50.0)]),
          ("arctic", [(-100.0, 75.0), (-80.0, 78.0)])]


def _layer(extra=()):
    rows = [(_line(p), [n, QDate(2026, 3, 1)]) for n, p in ROUTES] + list(extra)
    return memory_layer("LineString", CRS, [("name", QVariant.String), ("day", QVariant.Date)],
                        rows)


def test_bearings_are_norvane_calcs_at_the_midpoints():
    results, feedback = run("magneticbearings", {"INPUT": _layer(), "DATE_FIELD": "day",
                                                 "MODEL": 1, "OUTPUT": "memory:"})
    got = features_of(results["OUTPUT"])
    assert [(f["name"], f["segment"]) for f in got] == [
        ("north", 0), ("east", 0), ("route", 0), ("route", 1), ("route", 2), ("arctic", 0)]
    assert got[0]["true_bearing"] == pytest.approx(0.0, abs=1e-9)
    assert got[1]["true_bearing"] == pytest.approx(90.0, abs=1e-9)
    back = QgsCoordinateTransform(QgsCoordinateReferenceSystem(CRS), WGS84,
                                  QgsProject.instance().transformContext())
    import pyproj
    geod = pyproj.Geod(ellps="WGS84")
    for f in got:
        a, b = [back.transform(p) for p in f.geometry().asPolyline()]
        az, _, dist = geod.inv(a.x(), a.y(), b.x(), b.y())
        lon, lat, _ = geod.fwd(a.x(), a.y(), az, dist / 2)
        assert f["length_m"] == pytest.approx(dist, rel=1e-12)
        want = json.loads(calc(["--coefficients", "WMM2025.COF", "--lat", repr(lat), "--lon",
                                repr(lon), "--date", "2026-03-01", "--json", "--bearing",
                                repr(f["true_bearing"] % 360.0)]))
        assert f["declination"] == pytest.approx(want["D"], abs=1e-9)
        assert f["grid_zone"] == want["grid_zone"]
        assert f["grid_bearing"] == pytest.approx(want["bearing_grid"], abs=1e-9)
        if want["bearing_magnetic"] is None:
            assert f["magnetic_bearing"] == NULL
        else:
            assert f["magnetic_bearing"] == pytest.approx(want["bearing_magnetic"], abs=1e-9)
            assert f["sigma_magnetic"] == pytest.approx(want["sigma_bearing_magnetic"], abs=1e-12)
    assert feedback.warnings == []


def test_lines_without_two_vertices_and_null_dates_give_no_segments_one_warning_each():
    extra = [(None, ["none", QDate(2026, 3, 1)]),
             (QgsGeometry.fromWkt("LineString EMPTY"), ["empty", QDate(2026, 3, 1)]),
             (QgsGeometry.fromWkt("LineString (0 0)"), ["one vertex", QDate(2026, 3, 1)]),
             (_line([(1.0, 1.0), (1.0, 1.0), (2.0, 2.0)]), ["repeated", QDate(2026, 3, 1)]),
             (_line([(20.0, 20.0), (21.0, 21.0)]), ["no date", NULL])]
    results, feedback = run("magneticbearings", {"INPUT": _layer(extra), "DATE_FIELD": "day",
                                                 "OUTPUT": "memory:"})
    names = [f["name"] for f in features_of(results["OUTPUT"])]
    assert names.count("repeated") == 1
    assert not {"none", "empty", "one vertex", "no date"} & set(names)
    assert sorted(w.split(" ")[0] for w in feedback.warnings) == ["1", "1", "3"], \
        feedback.warnings


def test_one_date_for_all_and_a_multipart_line():
    multi = QgsGeometry.fromWkt("MultiLineString ((0 0, 100000 100000), (0 0, -100000 0))")
    layer = memory_layer("MultiLineString", CRS, [("name", QVariant.String)],
                         [(multi, ["two parts"])])
    results, _ = run("magneticbearings", {"INPUT": layer, "DATE": QDateTime(QDate(2026, 1, 1),
                                                                            QTime(0, 0)),
                                          "OUTPUT": "memory:"})
    got = features_of(results["OUTPUT"])
    assert [(f["part"], f["segment"]) for f in got] == [(0, 0), (1, 0)]
    assert got[1]["true_bearing"] == pytest.approx(270.0, abs=1e-6)
    assert results["OUTPUT"].metadata().title().startswith("Magnetic bearings of")
