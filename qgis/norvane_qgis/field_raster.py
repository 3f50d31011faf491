"""field_raster.py - the algorithm "Field raster": elements of the field on the nodes of a
longitude/latitude grid, one GeoTIFF band each."""
import math

import numpy as np
from osgeo import gdal, osr
from qgis.core import (QgsCoordinateReferenceSystem, QgsProcessingException,
                       QgsProcessingParameterEnum, QgsProcessingParameterExtent,
                       QgsProcessingParameterNumber, QgsProcessingParameterRasterDestination)

from . import adapter
from .algorithm import NorvaneAlgorithm

BANDS = adapter.ELEMENTS + adapter.SIGMAS
DEFAULT_BANDS = ("D", "I", "H", "X", "Y", "Z", "F")
#: The nodes computed at a time, between two reports of progress and checks for a cancel.
NODES_PER_BAND = 1 << 20
#: Each band's description and unit, as norvane-calc --grid writes its bands.
_DESCRIPTIONS = {"D": "declination, east positive", "I": "inclination, downward positive",
                 "H": "horizontal intensity", "X": "north component", "Y": "east component",
                 "Z": "down component", "F": "total intensity", "GV": "grid variation",
                 "grid_declination": "grid declination, east of grid north positive"}


def band_unit(name):
    base = name[len("sigma_"):] if name.startswith("sigma_") else name
    angle = base in ("D", "I", "dD_dt", "dI_dt", "GV", "grid_declination")
    return ("deg" if angle else "nT") + ("/yr" if base.endswith("_dt") else "")


def band_description(name):
    if name in _DESCRIPTIONS:
        return f"{name} {_DESCRIPTIONS[name]}"
    if name.startswith("sigma_"):
        return f"{name} 1-sigma uncertainty of {name[len('sigma_'):]}"
    return f"{name} annual change of {name[1]}"


def write_geotiff(path, g, names, metadata):
    """The grid g (Model.grid's arrays, rows north to south) as a Float64 GeoTIFF in EPSG:4326
    with one band per name, each node the centre of its pixel, NaN where a node failed."""
    lat = np.asarray(g["lat"], dtype=np.float64)
    lon = np.asarray(g["lon"], dtype=np.float64)
    rows, cols = lat.size, lon.size
    step_x = (lon[-1] - lon[0]) / (cols - 1) if cols > 1 else 1.0
    step_y = (lat[0] - lat[-1]) / (rows - 1) if rows > 1 else step_x
    if cols == 1:
        step_x = step_y
    driver = gdal.GetDriverByName("GTiff")
    ds = driver.Create(path, cols, rows, len(names), gdal.GDT_Float64,
                       options=["COMPRESS=DEFLATE", "PREDICTOR=3"] if rows * cols > 1 else [])
    if ds is None:
        raise QgsProcessingException(
            f"{path}: the GeoTIFF cannot be written ({gdal.GetLastErrorMsg()})")
    ds.SetGeoTransform((lon[0] - step_x / 2, step_x, 0.0, lat[0] + step_y / 2, 0.0, -step_y))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(4326)
    ds.SetProjection(srs.ExportToWkt())
    ds.SetMetadata(metadata)
    for i, name in enumerate(names, start=1):
        band = ds.GetRasterBand(i)
        band.SetDescription(band_description(name))
        band.SetUnitType(band_unit(name))
        band.SetNoDataValue(float("nan"))
        band.WriteArray(np.asarray(g[name], dtype=np.float64))
    ds.FlushCache()
    failed = gdal.GetLastErrorType() >= gdal.CE_Failure
    ds = None
    if failed:
        raise QgsProcessingException(f"{path}: {gdal.GetLastErrorMsg()}")


def row_bands(south, north, step, columns, nodes=None):
    """The grid's rows (north to south) in bands of about NODES_PER_BAND nodes, each at least
    two rows: (south, north) of each band, on the same multiples of step as the whole grid's
    (the nodes' rule: whole multiples of step, ends included, within 1e-9 of a step)."""
    nodes = nodes or NODES_PER_BAND
    top = math.floor(north / step + 1e-9)
    bottom = math.ceil(south / step - 1e-9)
    rows = top - bottom + 1
    per_band = max(2, nodes // max(columns, 1))
    if rows <= per_band:
        return [(south, north)]
    bands, first = [], 0
    while first < rows:
        last = min(first + per_band, rows) - 1
        if rows - 1 - last == 1:  # no band of one row at the end
            last += 1
        bands.append(((top - last) * step, (top - first) * step))
        first = last + 1
    return bands


def grid_in_bands(choice, region, step, height, date, unit, ref, feedback):
    """adapter.grid over the region a band of rows at a time, with progress and cancel between
    bands; the arrays of the whole grid, or None when cancelled."""
    west, east, south, north = region
    span = (east if east >= west else east + 360.0) - west
    columns = math.floor(span / step + 1e-9) + 1
    bands = row_bands(south, north, step, columns)
    parts = []
    for i, (band_south, band_north) in enumerate(bands):
        if feedback.isCanceled():
            return None
        parts.append(adapter.grid(choice, (west, east, band_south, band_north), step, height,
                                  date, unit, ref))
        feedback.setProgress(5 + 75.0 * (i + 1) / len(bands))
    if len(parts) == 1:
        return parts[0]
    out = {"lon": parts[0]["lon"], "lat": np.concatenate([p["lat"] for p in parts])}
    for key in parts[0]:
        if key not in out:
            out[key] = np.concatenate([p[key] for p in parts], axis=0)
    return out


class FieldRaster(NorvaneAlgorithm):
    NAME = "fieldraster"
    DISPLAY = "Field raster"
    GROUP = "Field"
    GROUP_ID = "field"
    HELP = (
        "<p>Computes elements of the main magnetic field on the nodes of a longitude/latitude "
        "grid over an extent (typed, from a layer or the map canvas; taken in WGS84) at one "
        "date and height, and writes them as a GeoTIFF in EPSG:4326, one Float64 band per "
        "element (D, I, H, X, Y, Z and F by default; any rate, GV, the grid declination or a "
        "full model's 1&sigma; too), each node the centre of its pixel.</p>"
        "<p>The nodes lie at whole multiples of the step from west to east and from south to "
        "north, ends included, as <i>norvane-calc --grid</i> lays them; the bands hold its "
        "values. A node the model cannot take is NaN (no data). A large grid is computed a "
        "band of rows at a time, so that it shows its progress and can be cancelled.</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterExtent("EXTENT", self.tr("Extent")))
        self.addParameter(QgsProcessingParameterNumber(
            "STEP", self.tr("Step (degrees)"), type=QgsProcessingParameterNumber.Double,
            defaultValue=1.0, minValue=0.0001, maxValue=180.0))
        self.addParameter(QgsProcessingParameterEnum(
            "BANDS", self.tr("Bands"), options=list(BANDS), allowMultiple=True,
            defaultValue=[BANDS.index(b) for b in DEFAULT_BANDS]))
        self.addDateParameter()
        self.addHeightParameters()
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterRasterDestination(
            "OUTPUT", self.tr("Field raster")))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        date = self.dateFrom(parameters, "DATE", context)
        choice = self.modelFrom(parameters, context, date)
        wgs84 = QgsCoordinateReferenceSystem("EPSG:4326")
        extent = self.parameterAsExtent(parameters, "EXTENT", context, wgs84)
        if extent.isNull():
            raise QgsProcessingException(self.tr("The extent is empty."))
        region = (max(extent.xMinimum(), -180.0), min(extent.xMaximum(), 180.0),
                  max(extent.yMinimum(), -90.0), min(extent.yMaximum(), 90.0))
        step = self.parameterAsDouble(parameters, "STEP", context)
        names = [BANDS[i] for i in self.parameterAsEnums(parameters, "BANDS", context)]
        names = [n for n in BANDS if n in names]
        if not names:
            raise QgsProcessingException(self.tr("Choose at least one band."))
        if any(n.startswith("sigma_") for n in names) and not choice.full:
            raise QgsProcessingException(self.tr(
                "Only an official model (.COF, .shc) gives the uncertainty bands."))
        height, unit, ref = self.heightFrom(parameters, context)
        output = self.parameterAsOutputLayer(parameters, "OUTPUT", context)
        try:
            g = grid_in_bands(choice, region, step, height, date, unit, ref, feedback)
        except ValueError as e:
            raise QgsProcessingException(str(e))
        if g is None:
            return {}
        missing = [n for n in names if n not in g]
        if missing:
            raise QgsProcessingException(
                self.tr("The model gives no {}.").format(", ".join(missing)))
        metadata = {"NORVANE_DATE": date.isoformat(), "NORVANE_ELEVATION": f"{height:g} {unit}",
                    "NORVANE_HEIGHT_REFERENCE": "WGS84 ellipsoid" if ref == "ellipsoid"
                    else "mean sea level (EGM96)", "NORVANE_STEP": f"{step:g}"}
        provenance = choice.provenance()
        for key, name in (("name", "MODEL"), ("degree", "MODEL_DEGREE"), ("epoch", "MODEL_EPOCH"),
                          ("file", "MODEL_FILE"), ("sha256", "MODEL_SHA256")):
            if key in provenance:
                metadata["NORVANE_" + name] = str(provenance[key])
        write_geotiff(output, g, names, metadata)
        self.describeOutput(context, output, self.metadataFor(
            "Magnetic field raster: " + ", ".join(names),
            f"The Earth's main magnetic field on a {step:g} degree longitude/latitude grid, one "
            "band per element: " + ", ".join(names) + ".", choice, date,
            settings={"Height": f"{height:g} {unit} above {ref}", "Step": f"{step:g} degrees"}))
        feedback.setProgress(100)
        return {"OUTPUT": output}
