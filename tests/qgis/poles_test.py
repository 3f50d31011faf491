"""The algorithm Magnetic poles and their tracks against norvane-calc --poles: the same poles at
each step, and one track per pole through them, unbroken across the 180th meridian."""
import pytest
from qgis.core import QgsVectorLayer

from conftest import calc, features_of, run
from norvane_qgis.poles import unwrapped


def test_poles_and_tracks_are_norvane_calcs(tmp_path):
    results, _ = run("magneticpoles", {"FROM": 1990, "TO": 2025, "STEP": 5,
                                       "POLES": "memory:", "TRACKS": "memory:"})
    want_path = str(tmp_path / "poles.gpkg")
    calc(["--coefficients", "IGRF14.shc", "--poles", "--from", "1990", "--to", "2025", "--step",
          "5", "-o", want_path])
    want = sorted((f["kind"], f["hemisphere"], f["year"], f.geometry().asPoint())
                  for f in QgsVectorLayer(want_path, "want", "ogr").getFeatures())
    got = [(f["kind"], f["hemisphere"], f["year"], f.geometry().asPoint())
           for f in features_of(results["POLES"])]
    assert len(got) == len(want) == 4 * 8
    # Newton's method stops within a millionth of a degree: its last bits follow the threads
    # norvane-calc runs on (--jobs), so the poles agree to 1e-9 degrees.
    for g, w in zip(got, want):
        assert g[:3] == w[:3]
        assert g[3].x() == pytest.approx(w[3].x(), abs=1e-9)
        assert g[3].y() == pytest.approx(w[3].y(), abs=1e-9)
    tracks = {(f["kind"], f["hemisphere"]): f for f in features_of(results["TRACKS"])}
    assert set(tracks) == {("dip", "N"), ("dip", "S"), ("geomagnetic", "N"),
                           ("geomagnetic", "S")}
    for (kind, hemisphere), f in tracks.items():
        line = f.geometry().asPolyline()
        assert len(line) == 8
        assert (f["from_year"], f["to_year"]) == (1990, 2025)
        lats = [w[3].y() for w in want if w[:2] == (kind, hemisphere)]
        assert [p.y() for p in line] == pytest.approx(lats, abs=1e-9)
        assert all(abs(b.x() - a.x()) < 180 for a, b in zip(line, line[1:]))


def test_tracks_stay_whole_across_the_180th_meridian():
    assert unwrapped([(170.0, 80.0), (179.0, 81.0), (-178.0, 82.0), (-170.0, 83.0)]) == [
        (170.0, 80.0), (179.0, 81.0), (182.0, 82.0), (190.0, 83.0)]
    assert unwrapped([(-170.0, 1.0), (175.0, 2.0)]) == [(-170.0, 1.0), (-185.0, 2.0)]
