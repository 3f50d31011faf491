#!/usr/bin/python3
"""qgis_field_points.py - the QGIS algorithm Magnetic field at points against Model.field on the
same points, in seconds.

Makes a point layer of --points features (10^5 by default: the globe, in Web Mercator, each with
its own date in a date field, in memory or in a GeoPackage with --gpkg), runs
norvane:fieldatpoints on it into a memory layer, and Model.field on the same WGS84 points and
dates (every element and rate, on every core and on one thread); prints the best of --rounds of
each, their ratios, and the time of reading the layer's features alone.

  PYTHONPATH=build/python:build/qgis:/usr/share/qgis/python/plugins QT_QPA_PLATFORM=offscreen \\
      /usr/bin/python3 bench/qgis_field_points.py [--points 100000] [--rounds 3] [--gpkg]
"""
import argparse
import os
import tempfile

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

import numpy as np  # noqa: E402
from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem,  # noqa: E402
                       QgsCoordinateTransform, QgsFeature, QgsField, QgsGeometry,
                       QgsPointXY, QgsProcessingContext, QgsProcessingFeedback, QgsProject,
                       QgsVectorFileWriter, QgsVectorLayer)
from qgis.PyQt.QtCore import QDate, QVariant  # noqa: E402

from python_field import best  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--points", type=int, default=100000)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--gpkg", action="store_true", help="the layer in a GeoPackage file")
    args = ap.parse_args()

    profile = tempfile.TemporaryDirectory()
    app = QgsApplication([], False, profile.name)
    app.initQgis()
    from processing.core.Processing import Processing
    Processing.initialize()
    import processing
    from norvane_qgis import adapter
    from norvane_qgis.provider import NorvaneProvider
    provider = NorvaneProvider()  # kept: the registry does not keep the Python object
    QgsApplication.processingRegistry().addProvider(provider)

    rng = np.random.default_rng(2025)
    n = args.points
    lat = np.degrees(np.arcsin(rng.uniform(-0.99, 0.99, n)))
    lon = rng.uniform(-180, 180, n)
    days = rng.integers(0, 5 * 365, n)
    wgs84 = QgsCoordinateReferenceSystem("EPSG:4326")
    mercator = QgsCoordinateReferenceSystem("EPSG:3857")
    there = QgsCoordinateTransform(wgs84, mercator, QgsProject.instance().transformContext())
    back = QgsCoordinateTransform(mercator, wgs84, QgsProject.instance().transformContext())
    layer = QgsVectorLayer("Point?crs=EPSG:3857", "points", "memory")
    layer.dataProvider().addAttributes([QgsField("day", QVariant.Date)])
    layer.updateFields()
    features, used_lat, used_lon = [], np.empty(n), np.empty(n)
    first = QDate(2025, 1, 1)
    for i in range(n):
        p = there.transform(QgsPointXY(lon[i], lat[i]))
        q = back.transform(p)
        used_lat[i], used_lon[i] = q.y(), q.x()
        f = QgsFeature(layer.fields())
        f.setGeometry(QgsGeometry.fromPointXY(p))
        f.setAttributes([first.addDays(int(days[i]))])
        features.append(f)
    layer.dataProvider().addFeatures(features)
    if args.gpkg:
        path = os.path.join(profile.name, "points.gpkg")
        options = QgsVectorFileWriter.SaveVectorOptions()
        QgsVectorFileWriter.writeAsVectorFormatV3(layer, path, QgsProject.instance()
                                                  .transformContext(), options)
        layer = QgsVectorLayer(path, "points", "ogr")
    dates = np.datetime64("2025-01-01") + days.astype("timedelta64[D]")
    choice = adapter.open_model()

    def algorithm():
        context = QgsProcessingContext()
        feedback = QgsProcessingFeedback()
        out = processing.run("norvane:fieldatpoints", {"INPUT": layer, "DATE_FIELD": "day",
                                                       "OUTPUT": "memory:"},
                             context=context, feedback=feedback)["OUTPUT"]
        assert out.featureCount() == n

    def field():
        choice.model.field(used_lat, used_lon, 0.0, dates)

    def field_one_thread():
        choice.model.field(used_lat, used_lon, 0.0, dates, threads=1)

    def reading():
        for f in layer.getFeatures():
            f.geometry().asPoint()
            f.attribute(0)

    algorithm()
    t_field = best(args.rounds, field)
    t_one = best(args.rounds, field_one_thread)
    t_algorithm = best(args.rounds, algorithm)
    t_read = best(args.rounds, reading)
    print(f"{n} points ({'GeoPackage' if args.gpkg else 'memory layer'}, EPSG:3857, a date "
          f"field), {os.cpu_count()} cores, model {os.path.basename(choice.path)}")
    print(f"  Model.field (every element and rate)   {t_field:8.3f} s")
    print(f"  Model.field on one thread              {t_one:8.3f} s")
    print(f"  norvane:fieldatpoints                  {t_algorithm:8.3f} s  "
          f"({t_algorithm / t_field:.2f}x Model.field, {t_algorithm / t_one:.2f}x on one thread)")
    print(f"  of which reading the features alone    {t_read:8.3f} s")
    QgsProject.instance().clear()
    app.exitQgis()


if __name__ == "__main__":
    main()
