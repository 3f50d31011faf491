"""The algorithm Field raster against norvane-calc --grid on the same region, step and date: the
same nodes, pixels and values, band for band, for a full model and a .MD model; more bands; an
extent in a projected CRS; the raster's metadata."""
import os

import numpy as np
import pytest
from osgeo import gdal
from qgis.core import QgsProject, QgsRasterLayer
from qgis.PyQt.QtCore import QDate, QDateTime, QTime

from conftest import calc, run, shipped

DATE = QDateTime(QDate(2026, 1, 1), QTime(0, 0))


def _bands(path):
    ds = gdal.Open(path)
    return ds.GetGeoTransform(), [ds.GetRasterBand(i + 1).ReadAsArray()
                                  for i in range(ds.RasterCount)], ds


@pytest.mark.parametrize("region, step, model, args", [
    ((-20.0, 30.0, -10.0, 40.0), 2.5, {"MODEL": 0}, ["--coefficients", "IGRF14.shc"]),
    ((100.0, 180.0, -90.0, -60.0), 5.0, {"MODEL": 1}, ["--coefficients", "WMM2025.COF"]),
    ((-180.0, 180.0, -90.0, 90.0), 10.0, {"MODEL_FILE": "IGRF2025.MD"}, ["--model-file", None]),
    ((-10.0, 10.0, 40.0, 60.0), 2.0, {"MODEL": 1, "DATE": QDateTime(QDate(2021, 1, 1),
                                                                     QTime(0, 0))},
     ["--coefficients", "WMM2020.COF"]),
    ((-10.0, 10.0, 40.0, 60.0), 2.0, {"MODEL": 0, "HEIGHT": 1500, "HEIGHT_UNIT": 1,
                                      "HEIGHT_REF": 1},
     ["--coefficients", "IGRF14.shc", "--elev", "1.5", "--height-ref", "msl"]),
])
def test_bands_are_norvane_calcs_grid(tmp_path, region, step, model, args):
    west, east, south, north = region
    out = str(tmp_path / "field.tif")
    if "MODEL_FILE" in model:
        model = {"MODEL_FILE": shipped(model["MODEL_FILE"])}
        args = ["--model-file", model["MODEL_FILE"]]
    date = model.get("DATE", DATE)
    results, _ = run("fieldraster", {"EXTENT": f"{west},{east},{south},{north} [EPSG:4326]",
                                     "STEP": step, "DATE": DATE, "OUTPUT": out, **model})
    assert results["OUTPUT"] == out
    want = str(tmp_path / "grid.tif")
    calc(args + ["--grid", "--region", f"{west}/{east}/{south}/{north}", "--step", str(step),
                 "--date", date.date().toString("yyyy-MM-dd"), "-o", want])
    got_transform, got, ds = _bands(out)
    want_transform, expected, wds = _bands(want)
    assert got_transform == want_transform
    assert len(got) == len(expected) == 7
    for i, (g, w) in enumerate(zip(got, expected)):
        assert g.shape == w.shape
        np.testing.assert_array_equal(g, w)
        assert ds.GetRasterBand(i + 1).GetDescription() == wds.GetRasterBand(i + 1).GetDescription()
        assert ds.GetRasterBand(i + 1).GetUnitType() == wds.GetRasterBand(i + 1).GetUnitType()
    assert ds.GetSpatialRef().GetAuthorityCode(None) == "4326"
    if args[0] == "--coefficients":
        for key in ("NORVANE_MODEL", "NORVANE_MODEL_FILE", "NORVANE_MODEL_EPOCH",
                    "NORVANE_MODEL_SHA256", "NORVANE_DATE", "NORVANE_HEIGHT_REFERENCE"):
            assert ds.GetMetadataItem(key) == wds.GetMetadataItem(key), key


def test_chosen_bands_and_a_projected_extent(tmp_path):
    out = str(tmp_path / "rates.tif")
    names = ["dD_dt", "GV", "sigma_D"]
    from norvane_qgis.field_raster import BANDS
    results, _ = run("fieldraster", {
        "EXTENT": "-1113300,1113300,7300000,9400000 [EPSG:3857]", "STEP": 1.0,
        "BANDS": [BANDS.index(n) for n in names], "MODEL": 1, "DATE": DATE, "OUTPUT": out})
    transform, bands, ds = _bands(out)
    assert [ds.GetRasterBand(i + 1).GetDescription().split()[0] for i in range(3)] == names
    assert ds.GetRasterBand(1).GetUnitType() == "deg/yr"
    # -10.001..10.001 degrees of longitude, 54.6..64.2 of latitude: nodes at whole degrees.
    assert transform == (-10.5, 1.0, 0.0, 64.5, 0.0, -1.0)
    assert bands[0].shape == (10, 21)
    assert np.isfinite(bands[1]).all()  # GV from 55 degrees
    assert (bands[2] > 0).all()  # the WMM's sigma of D


def test_uncertainty_bands_need_an_official_model(tmp_path):
    from qgis.core import QgsProcessingException
    from norvane_qgis.field_raster import BANDS
    with pytest.raises(QgsProcessingException):
        run("fieldraster", {"EXTENT": "0,10,0,10 [EPSG:4326]", "BANDS": [BANDS.index("sigma_F")],
                            "MODEL_FILE": shipped("WMM2025.MD"), "DATE": DATE,
                            "OUTPUT": str(tmp_path / "x.tif")})


def test_the_raster_layer_shows_its_metadata_again_when_opened(tmp_path):
    out = str(tmp_path / "field.tif")
    run("fieldraster", {"EXTENT": "0,10,0,10 [EPSG:4326]", "STEP": 5, "DATE": DATE,
                        "OUTPUT": out}, load=True)
    QgsProject.instance().removeAllMapLayers()
    assert os.path.isfile(os.path.splitext(out)[0] + ".qmd")
    layer = QgsRasterLayer(out, "again")
    layer.loadDefaultMetadata()  # the .qmd beside the file, as QGIS reads it
    md = layer.metadata()
    assert md.title().startswith("Magnetic field raster: D, I")
    assert "IGRF14.shc" in md.abstract()
    assert md.extent().temporalExtents()[0].begin().date() == QDate(2026, 1, 1)


@pytest.mark.parametrize("nodes", [40, 63, 1000])
def test_a_grid_in_bands_of_rows_is_the_whole_grids(tmp_path, monkeypatch, nodes):
    from norvane_qgis import field_raster
    monkeypatch.setattr(field_raster, "NODES_PER_BAND", nodes)
    out = str(tmp_path / "bands.tif")
    run("fieldraster", {"EXTENT": "-20,30,-52.3,41 [EPSG:4326]", "STEP": 2.0, "DATE": DATE,
                        "OUTPUT": out})
    want = str(tmp_path / "grid.tif")
    calc(["--coefficients", "IGRF14.shc", "--grid", "--region", "-20/30/-52.3/41", "--step", "2",
          "--date", "2026-01-01", "-o", want])
    got_transform, got, _ = _bands(out)
    want_transform, expected, _ = _bands(want)
    assert got_transform == want_transform
    for g, w in zip(got, expected):
        np.testing.assert_array_equal(g, w)


def test_row_bands_cover_every_row_once_in_bands_of_two_rows_or_more():
    from norvane_qgis.field_raster import row_bands
    assert row_bands(-10, 40, 2.5, 21, nodes=10 ** 6) == [(-10, 40)]
    bands = row_bands(-52.3, 41, 2.0, 26, nodes=63)  # 2 rows a band; 47 rows
    rows = [round((n - s) / 2.0) + 1 for s, n in bands]
    assert sum(rows) == 47 and min(rows) >= 2
    assert bands[0][1] == 40.0 and bands[-1][0] == -52.0
    assert all(a[0] - b[1] == 2.0 for a, b in zip(bands, bands[1:]))
