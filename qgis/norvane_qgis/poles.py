"""poles.py - the algorithm "Magnetic poles": the dip and geomagnetic poles over a span of years
as points, and each pole's track as a line."""
import datetime

from qgis.core import (QgsCoordinateReferenceSystem, QgsFeature, QgsFeatureSink, QgsGeometry,
                       QgsPoint, QgsProcessing, QgsProcessingException,
                       QgsProcessingParameterFeatureSink, QgsProcessingParameterNumber, QgsWkbTypes)
from qgis.PyQt.QtCore import QVariant

from . import adapter
from .algorithm import NorvaneAlgorithm, calc_output, fields_of


def unwrapped(points):
    """A track's (lon, lat) points with each longitude moved by whole turns next to the one
    before, so that a pole crossing the 180th meridian draws no line around the world."""
    out = []
    for lon, lat in points:
        if out:
            before = out[-1][0]
            lon += 360.0 * round((before - lon) / 360.0)
        out.append((lon, lat))
    return out


class MagneticPoles(NorvaneAlgorithm):
    NAME = "magneticpoles"
    DISPLAY = "Magnetic poles and their tracks"
    GROUP = "Lines and zones"
    GROUP_ID = "lines"
    HELP = (
        "<p>The north and south dip poles (where the field is vertical, H = 0, found to a "
        "millionth of a degree) and geomagnetic poles (the axis of the model's dipole) at each "
        "step of a span of years, as points with <b>year</b>, <b>kind</b> (dip, geomagnetic) "
        "and <b>hemisphere</b> (N, S), and each pole's <b>track</b> through the years as a "
        "line with its kind, hemisphere and first and last year.</p>"
        "<p>The years must lie within the model's span (IGRF-14: 1900 to 2030, the WMM: its "
        "five years). The poles are those of <i>norvane-calc --poles</i>, which the algorithm "
        "runs.</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        for name, label, default in (("FROM", "First year", 1900.0), ("TO", "Last year", 2030.0),
                                     ("STEP", "Years between two steps", 1.0)):
            limits = {"minValue": 0.001} if name == "STEP" else {}
            self.addParameter(QgsProcessingParameterNumber(
                name, self.tr(label), type=QgsProcessingParameterNumber.Double,
                defaultValue=default, **limits))
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterFeatureSink(
            "POLES", self.tr("Poles"), type=QgsProcessing.TypeVectorPoint))
        self.addParameter(QgsProcessingParameterFeatureSink(
            "TRACKS", self.tr("Pole tracks"), type=QgsProcessing.TypeVectorLine))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        first = self.parameterAsDouble(parameters, "FROM", context)
        choice = self.modelFrom(parameters, context, datetime.date(int(first), 1, 1))
        last = self.parameterAsDouble(parameters, "TO", context)
        step = self.parameterAsDouble(parameters, "STEP", context)
        if last < first:
            raise QgsProcessingException(self.tr("The last year lies before the first."))
        feedback.setProgress(5)
        poles = calc_output(lambda path: adapter.poles(choice, first, last, step, path, feedback),
                            "poles", feedback)
        if poles is None:
            return {}
        feedback.setProgress(60)
        wgs84 = QgsCoordinateReferenceSystem("EPSG:4326")
        point_fields = fields_of((("year", QVariant.Double), ("kind", QVariant.String),
                                  ("hemisphere", QVariant.String),
                                  ("latitude", QVariant.Double), ("longitude", QVariant.Double)))
        points, points_id = self.parameterAsSink(parameters, "POLES", context, point_fields,
                                                 QgsWkbTypes.Point, wgs84)
        track_fields = fields_of((("kind", QVariant.String), ("hemisphere", QVariant.String),
                                  ("from_year", QVariant.Double), ("to_year", QVariant.Double)))
        tracks, tracks_id = self.parameterAsSink(parameters, "TRACKS", context, track_fields,
                                                 QgsWkbTypes.LineString, wgs84)
        if points is None or tracks is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "POLES"))
        series = {}
        for f in sorted(poles.getFeatures(), key=lambda f: (f["kind"], f["hemisphere"],
                                                            f["year"])):
            p = f.geometry().asPoint()
            out = QgsFeature(point_fields)
            out.setGeometry(f.geometry())
            out.setAttributes([f["year"], f["kind"], f["hemisphere"], p.y(), p.x()])
            points.addFeature(out, QgsFeatureSink.FastInsert)
            series.setdefault((f["kind"], f["hemisphere"]), []).append((f["year"], p.x(), p.y()))
        for (kind, hemisphere), track in sorted(series.items()):
            if len(track) < 2:
                continue
            line = QgsGeometry.fromPolyline(
                [QgsPoint(x, y) for x, y in unwrapped([(x, y) for _, x, y in track])])
            out = QgsFeature(track_fields)
            out.setGeometry(line)
            out.setAttributes([kind, hemisphere, track[0][0], track[-1][0]])
            tracks.addFeature(out, QgsFeatureSink.FastInsert)
        settings = {"Years": f"{first:g} to {last:g} every {step:g}"}
        abstract = (f"The dip and geomagnetic poles from {first:g} to {last:g}, "
                    f"every {step:g} year(s)")
        self.describeOutput(context, points_id, self.metadataFor(
            "Magnetic poles", abstract + ".", choice, None, settings=settings))
        self.describeOutput(context, tracks_id, self.metadataFor(
            "Magnetic pole tracks", abstract + ", each pole's track.", choice, None,
            settings=settings))
        feedback.setProgress(100)
        return {"POLES": points_id, "TRACKS": tracks_id}
