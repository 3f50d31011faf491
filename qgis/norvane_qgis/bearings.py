"""bearings.py - the algorithm "Magnetic bearings of lines": each segment's true, magnetic and
grid bearing at its midpoint, as navigators plot them."""
import numpy as np
from qgis.core import (QgsCoordinateReferenceSystem, QgsCoordinateTransform, QgsCsException,
                       QgsFeature, QgsFeatureRequest, QgsFeatureSink, QgsGeometry,
                       QgsProcessingException, QgsProcessingFeatureSource,
                       QgsProcessingParameterFeatureSink, QgsProcessingUtils, QgsWkbTypes)
from qgis.PyQt.QtCore import QVariant

from . import adapter
from .algorithm import SOURCE_LINES, NorvaneAlgorithm, fields_of
from .feature_dates import date_kind, dates_of

ADDED = (("part", QVariant.Int), ("segment", QVariant.Int), ("true_bearing", QVariant.Double),
         ("magnetic_bearing", QVariant.Double), ("grid_bearing", QVariant.Double),
         ("sigma_magnetic", QVariant.Double), ("declination", QVariant.Double),
         ("convergence", QVariant.Double), ("grid_zone", QVariant.String),
         ("length_m", QVariant.Double))


def _parts(geometry):
    """The vertex lists of a line geometry's parts (curves as their segments)."""
    if QgsWkbTypes.isCurvedType(geometry.wkbType()):
        geometry = QgsGeometry(geometry.constGet().segmentize())
    if QgsWkbTypes.isMultiType(geometry.wkbType()):
        return geometry.asMultiPolyline()
    return [geometry.asPolyline()]


def _value(v):
    return None if v is None or (isinstance(v, float) and np.isnan(v)) else float(v)


class MagneticBearings(NorvaneAlgorithm):
    NAME = "magneticbearings"
    DISPLAY = "Magnetic bearings of lines"
    GROUP = "Navigation"
    GROUP_ID = "navigation"
    HELP = (
        "<p>Splits each line into its segments and gives each segment, at its midpoint, its "
        "<b>true_bearing</b> (the azimuth of the WGS84 geodesic from its first vertex to its "
        "last, at the midpoint), <b>magnetic_bearing</b> = true &minus; D, "
        "<b>grid_bearing</b> = true &minus; the grid convergence of the midpoint's UTM/UPS "
        "zone, with the <b>declination</b>, the <b>convergence</b>, the <b>grid_zone</b>, the "
        "magnetic bearing's 1&sigma; (<b>sigma_magnetic</b>, that of D, from a model with an "
        "error model: WMM, WMMHR) and the geodesic <b>length_m</b>. Bearings in degrees 0 to "
        "360 clockwise from north; the segment's own part and number (from 0) in <b>part</b> "
        "and <b>segment</b>. The magnetic bearing is NULL where H is below 2000 nT, where a "
        "compass cannot be trusted.</p>"
        "<p>The lines may be in any CRS; the date comes from a field (date, date and time, "
        "text or decimal year) or is one date for all, the height is one value. A feature "
        "without a line, with a segment of no length or without a date gives no segment for "
        "it; the log says how many once. The values are those of <i>norvane-calc --bearing "
        "DEG --from true</i> at the midpoints.</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addSourceParameters("Lines", SOURCE_LINES)
        self.addHeightParameters()
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterFeatureSink(
            "OUTPUT", self.tr("Segment bearings")))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        source, date_field, fixed_date = self.sourceFrom(parameters, context)
        choice = self.modelFrom(parameters, context, None if date_field else fixed_date)
        height, unit, ref = self.heightFrom(parameters, context)
        fields = QgsProcessingUtils.combineFields(source.fields(), fields_of(ADDED))
        sink, dest_id = self.parameterAsSink(parameters, "OUTPUT", context, fields,
                                             QgsWkbTypes.LineString, source.sourceCrs())
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "OUTPUT"))
        wgs84 = QgsCoordinateReferenceSystem("EPSG:4326")
        transform = QgsCoordinateTransform(source.sourceCrs(), wgs84, context.transformContext())
        date_index = source.fields().lookupField(date_field) if date_field else -1
        kind = date_kind(source.fields().at(date_index)) if date_field else None

        # The segments: their feature, part, number, vertices in the layer's CRS and in WGS84.
        features, segments = [], []
        skipped = {"no line": 0, "no length": 0}
        total = max(source.featureCount(), 1)
        for n, f in enumerate(source.getFeatures(
                QgsFeatureRequest(), QgsProcessingFeatureSource.FlagSkipGeometryValidityChecks)):
            if feedback.isCanceled():
                return {}
            g = f.geometry()
            parts = [] if g.isNull() or g.isEmpty() else _parts(g)
            found = [(p, i, line[i], line[i + 1]) for p, line in enumerate(parts)
                     for i in range(len(line) - 1)]
            if not found:
                skipped["no line"] += 1
                continue
            try:
                ends = [(transform.transform(a), transform.transform(b)) for _, _, a, b in found]
            except QgsCsException:
                skipped["no line"] += 1
                continue
            index = len(features)
            features.append(f)
            for (p, i, a, b), (wa, wb) in zip(found, ends):
                segments.append((index, p, i, a, b, wa, wb))
            feedback.setProgress(40.0 * n / total)
        if not segments:
            self._warn(feedback, skipped, 0)
            return {"OUTPUT": dest_id}
        lat1 = np.array([s[5].y() for s in segments])
        lon1 = np.array([s[5].x() for s in segments])
        lat2 = np.array([s[6].y() for s in segments])
        lon2 = np.array([s[6].x() for s in segments])
        owner = np.array([s[0] for s in segments])
        if date_index >= 0:
            dates, given = dates_of([f.attribute(date_index) for f in features], kind)
            no_date = int((~given).sum())
            keep = given[owner]
            dates = dates[owner][keep]
        else:
            no_date = 0
            keep = np.ones(len(segments), dtype=bool)
            dates = np.datetime64(fixed_date.isoformat(), "D")
        r = adapter.segment_bearings(choice, lat1[keep], lon1[keep], lat2[keep], lon2[keep],
                                     dates, height, unit, ref)
        feedback.setProgress(70)
        kept = np.flatnonzero(keep)
        for j, k in enumerate(kept):
            if feedback.isCanceled():
                break
            index, p, i, a, b, _, _ = segments[k]
            if not r["length_m"][j] > 0:
                skipped["no length"] += 1
                continue
            out = QgsFeature(fields)
            out.setGeometry(QgsGeometry.fromPolylineXY([a, b]))
            zone = str(r["grid_zone"][j]) or None
            out.setAttributes(features[index].attributes() + [
                p, i, _value(r["true"][j]), _value(r["magnetic"][j]), _value(r["grid"][j]),
                _value(r["sigma_magnetic"][j]), _value(r["D"][j]), _value(r["convergence"][j]),
                zone, _value(r["length_m"][j])])
            sink.addFeature(out, QgsFeatureSink.FastInsert)
        self._warn(feedback, skipped, no_date, date_field)
        self.describeOutput(context, dest_id, self.metadataFor(
            "Magnetic bearings of " + source.sourceName(),
            "Each segment's true, magnetic and grid bearing at its midpoint.", choice,
            fixed_date if date_field is None else None,
            settings={"Height": f"{height:g} {unit} above {ref}"}))
        feedback.setProgress(100)
        return {"OUTPUT": dest_id}

    def _warn(self, feedback, skipped, no_date, date_field=None):
        if skipped["no line"]:
            feedback.pushWarning(self.tr(
                "{} feature(s) without a line of two vertices (no geometry, an empty one, or "
                "one that does not transform to WGS84): no segment for them.").format(
                    skipped["no line"]))
        if skipped["no length"]:
            feedback.pushWarning(self.tr(
                "{} segment(s) of no length: left out.").format(skipped["no length"]))
        if no_date:
            feedback.pushWarning(self.tr(
                "{} feature(s) without a date in {}: no segment for them.").format(
                    no_date, date_field))
