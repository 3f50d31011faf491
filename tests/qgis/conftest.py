"""Shared pieces of the QGIS plugin's tests: QGIS without a display with the Processing framework
and the provider Norvane, layers made in memory, and norvane-calc's answers."""
import json
import os
import subprocess
import tempfile

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem,  # noqa: E402
                       QgsCoordinateTransform, QgsFeature, QgsField, QgsGeometry, QgsPointXY,
                       QgsProcessingContext, QgsProcessingFeedback, QgsProject, QgsVectorLayer)

QgsApplication.setPrefixPath("/usr", True)
_PROFILE = tempfile.TemporaryDirectory(prefix="norvane-qgis-")
APP = QgsApplication([], False, _PROFILE.name)
APP.initQgis()

from processing.core.Processing import Processing  # noqa: E402

Processing.initialize()

import processing  # noqa: E402
import norvane  # noqa: E402
from norvane_qgis.provider import NorvaneProvider  # noqa: E402

PROVIDER = NorvaneProvider()
QgsApplication.processingRegistry().addProvider(PROVIDER)

CALC = os.environ.get("NORVANE_CALC", os.path.join(norvane.MODEL_DIR, "norvane-calc"))
WGS84 = QgsCoordinateReferenceSystem("EPSG:4326")


class Feedback(QgsProcessingFeedback):
    """Keeps the warnings and errors a run reports."""

    def __init__(self):
        super().__init__()
        self.warnings = []
        self.errors = []

    def pushWarning(self, text):  # noqa: N802
        self.warnings.append(text)

    def reportError(self, text, fatal=False):  # noqa: N802
        self.errors.append(text)


def run(algorithm, parameters, load=False):
    """Runs norvane:algorithm; returns its results and the feedback."""
    feedback = Feedback()
    context = QgsProcessingContext()
    context.setProject(QgsProject.instance())
    context.setFeedback(feedback)
    go = processing.runAndLoadResults if load else processing.run
    return go("norvane:" + algorithm, parameters, feedback=feedback, context=context), feedback


def memory_layer(kind, crs, fields, rows):
    """A memory layer of kind (Point, LineString) in crs with fields [(name, QVariant type)] and
    rows of (geometry or None, attribute list)."""
    layer = QgsVectorLayer(f"{kind}?crs={crs}", "points", "memory")
    provider = layer.dataProvider()
    provider.addAttributes([QgsField(n, t) for n, t in fields])
    layer.updateFields()
    features = []
    for geometry, attributes in rows:
        f = QgsFeature(layer.fields())
        if geometry is not None:
            f.setGeometry(geometry)
        f.setAttributes(attributes)
        features.append(f)
    provider.addFeatures(features)
    return layer


def projected_points(crs, lonlat):
    """The points at lonlat (WGS84) in crs, and the WGS84 coordinates QGIS gives back for them
    (what the plugin computes at)."""
    there = QgsCoordinateTransform(WGS84, QgsCoordinateReferenceSystem(crs),
                                   QgsProject.instance().transformContext())
    back = QgsCoordinateTransform(QgsCoordinateReferenceSystem(crs), WGS84,
                                  QgsProject.instance().transformContext())
    points, used = [], []
    for lon, lat in lonlat:
        p = there.transform(QgsPointXY(lon, lat))
        points.append(QgsGeometry.fromPointXY(p))
        q = back.transform(p)
        used.append((q.y(), q.x()))
    return points, used


def shipped(name):
    path = os.path.join(norvane.MODEL_DIR, name)
    assert os.path.isfile(path), path
    return path


def calc(args, stdin=None):
    done = subprocess.run([CALC] + args, input=stdin, capture_output=True, text=True,
                          check=False)
    assert done.returncode in (0, 1), done.stderr
    return done.stdout


def calc_json(model_path, rows, extra=()):
    """norvane-calc --batch --json over rows of (date text, lat, lon, elev km): one dict each."""
    text = "".join(f"{d},{a!r},{o!r},{e!r}\n" for d, a, o, e in rows)
    full = model_path.lower().endswith((".cof", ".shc"))
    model = ["--coefficients" if full else "--model-file", model_path]
    lines = calc(model + ["--batch", "--json"] + list(extra), text).splitlines()
    assert len(lines) == len(rows)
    return [json.loads(line) for line in lines]


def features_of(layer):
    return list(layer.getFeatures())


def pytest_sessionfinish(session, exitstatus):
    QgsProject.instance().clear()
