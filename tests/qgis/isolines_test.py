"""The algorithm Isolines against norvane-calc --contours on the same grid: the same lines
vertex for vertex with their values, D's blackout pieces, and the labels."""
import os

import pytest
from qgis.core import NULL, QgsVectorLayer
from qgis.PyQt.QtCore import QDate, QDateTime, QTime

from conftest import calc, features_of, run
from norvane_qgis import adapter

DATE = QDateTime(QDate(2026, 1, 1), QTime(0, 0))


def _lines(path, value):
    layer = QgsVectorLayer(path, "want", "ogr")
    assert layer.isValid()
    return [(f[value], f["blackout"] if "blackout" in layer.fields().names() else NULL,
             f.geometry().asWkt(17)) for f in layer.getFeatures()]


@pytest.mark.parametrize("element, interval, step", [
    ("D", 0, 2.0), ("D", 5, 2.0), ("F", 0, 2.0), ("dD", 0, 3.0), ("I", 15, 2.5)])
def test_lines_are_norvane_calcs(tmp_path, element, interval, step):
    results, _ = run("isolines", {"ELEMENT": adapter.LINE_ELEMENTS.index(element),
                                  "INTERVAL": interval, "STEP": step, "DATE": DATE,
                                  "OUTPUT": "memory:"})
    got = [(f["value"], f["blackout"], f.geometry().asWkt(17))
           for f in features_of(results["OUTPUT"])]
    want_path = str(tmp_path / "want.gpkg")
    args = ["--coefficients", "IGRF14.shc", "--contours", element]
    args += ["--step", str(step), "--date", "2026-01-01", "-o", want_path]
    if interval:
        args += ["--interval", str(interval)]
    calc(args)
    want = _lines(want_path, "value")
    assert len(got) == len(want) > 10
    assert got == want
    if element == "D":
        assert {b for _, b, _ in got} == {0, 1}  # the weak field's pieces marked
    else:
        assert {b for _, b, _ in got} == {NULL}
    labels = {(f["value"], f["label"], f["direction"]) for f in features_of(results["OUTPUT"])}
    # The labels norvane-calc gives its lines of D ("10° E", agonic), else the adapter's.
    given = QgsVectorLayer(want_path, "given", "ogr")
    if "label" in given.fields().names():
        by_value = {f["value"]: (f["label"], f["direction"]) for f in given.getFeatures()}
        assert all((label, direction) == by_value[v] for v, label, direction in labels)
    else:
        assert all(label == adapter.line_label(element, v)[0] for v, label, _ in labels)


@pytest.mark.parametrize("element, value, label, direction", [
    ("D", 10.0, "10° E", "E"), ("D", -5.0, "5° W", "W"), ("D", 0.0, "0°", "agonic"),
    ("D", 2.5, "2.5° E", "E"), ("D", -180.0, "180° W", "W"),
    ("I", -60.0, "-60°", ""), ("I", 0.0, "0°", ""),
    ("F", 48000.0, "48000 nT", ""), ("dF", -20.0, "-20 nT/yr", ""),
    ("dD", 5 / 60, "5' E/yr", "E"), ("dD", -10 / 60, "10' W/yr", "W"), ("dD", 0.0, "0'/yr", ""),
])
def test_labels_as_charts_write_them(element, value, label, direction):
    assert adapter.line_label(element, value) == (label, direction)


def test_a_region_and_the_model_in_the_metadata(tmp_path):
    out = str(tmp_path / "lines.gpkg")
    results, _ = run("isolines", {"ELEMENT": 0, "EXTENT": "-100,-40,20,60 [EPSG:4326]",
                                  "STEP": 1.0, "DATE": DATE, "MODEL": 1, "OUTPUT": out})
    layer = QgsVectorLayer(results["OUTPUT"], "lines", "ogr")
    extent = layer.extent()
    assert -100 <= extent.xMinimum() and extent.xMaximum() <= -40
    assert 20 <= extent.yMinimum() and extent.yMaximum() <= 60
    md = layer.metadata()
    assert md.title() == "Isolines of D"
    assert "WMM2025.COF" in md.abstract()
    assert os.path.isfile(out)
