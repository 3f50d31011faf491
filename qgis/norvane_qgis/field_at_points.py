"""field_at_points.py - the algorithm "Magnetic field at points": the field elements of each
point of a layer, at its own date and height, added as typed fields."""
import numpy as np
from qgis.core import (QgsCoordinateReferenceSystem, QgsCoordinateTransform, QgsCsException,
                       QgsFeatureRequest, QgsFeatureSink, QgsProcessingException,
                       QgsProcessingFeatureSource, QgsProcessingParameterEnum,
                       QgsProcessingParameterFeatureSink, QgsProcessingParameterField,
                       QgsProcessingUtils, QgsPoint, QgsWkbTypes)
from qgis.PyQt.QtCore import QVariant

from . import adapter
from .algorithm import SOURCE_POINTS, NorvaneAlgorithm, fields_of
from .feature_dates import date_kind, dates_of, is_null

#: The fields the algorithm can add, in norvane-calc --json's order and names.
OUTPUTS = adapter.ELEMENTS + ("grid_zone",) + adapter.SIGMAS + ("warnings", "status")
_TEXT = ("grid_zone", "warnings", "status")
#: Added unless chosen otherwise: every element, its rate, the grid angles and the warnings.
DEFAULT_OUTPUTS = adapter.ELEMENTS + ("grid_zone",) + adapter.SIGMAS + ("warnings",)
#: Features read, computed and written at a time.
CHUNK = 65536
def _column(name, values, ok):
    """One output column as a list, NULL (None) where the point failed or the value is NaN."""
    if name == "warnings":
        out = np.array([adapter.warning_texts(w) for w in values], dtype=object)
    elif name == "status":
        out = np.array(["input" if s == -1 else str(int(s)) for s in values], dtype=object)
    elif name == "grid_zone":
        out = np.asarray(values).astype(object)
        out[out == ""] = None
    else:
        values = np.asarray(values, dtype=np.float64)
        out = values.astype(object)
        out[np.isnan(values)] = None
    out[~ok] = None
    return out.tolist()


class FieldAtPoints(NorvaneAlgorithm):
    NAME = "fieldatpoints"
    DISPLAY = "Magnetic field at points"
    GROUP = "Field"
    GROUP_ID = "field"
    HELP = (
        "<p>Adds the Earth's main magnetic field at each point of a layer as new fields: the "
        "declination D, inclination I, the intensities H, X, Y, Z and F, their annual change, "
        "the grid variation GV (latitudes of 55&deg; and more), the point's UTM/UPS zone and "
        "its grid declination, the model's 1&sigma; uncertainty (official models with an error "
        "model: WMM, WMMHR) and the warnings (compass unreliable, caution, extrapolated, outside "
        "the model's height range). Degrees for the angles, nT and nT per year for the rest, "
        "east and down positive.</p>"
        "<p>The points may be in any CRS: each is taken at its WGS84 latitude and longitude. "
        "The date comes from a field of the layer (a date, a date and time, or text such as "
        "2025-06-15 or 2025.5; a number is a decimal year) or is one date for all. A feature "
        "without a date, without a point, or whose point the model cannot take keeps its new "
        "fields NULL; the log says how many once.</p>"
        "<p>The height comes from a field or is one value for all, in kilometres, metres or "
        "feet above the WGS84 ellipsoid or mean sea level (the EGM96 geoid).</p>"
        "<p>The values are those of <i>norvane-calc --batch --json</i> on the same points; "
        "the points are computed by the norvane package on every core.</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addSourceParameters("Points", SOURCE_POINTS)
        self.addParameter(QgsProcessingParameterField(
            "HEIGHT_FIELD", self.tr("Height field (instead of the height below)"),
            parentLayerParameterName="INPUT", type=QgsProcessingParameterField.Numeric,
            optional=True))
        self.addHeightParameters()
        self.addParameter(QgsProcessingParameterEnum(
            "FIELDS", self.tr("Fields to add"), options=list(OUTPUTS), allowMultiple=True,
            defaultValue=[OUTPUTS.index(n) for n in DEFAULT_OUTPUTS]))
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterFeatureSink(
            "OUTPUT", self.tr("Magnetic field")))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        source, date_field, fixed_date = self.sourceFrom(parameters, context)
        choice = self.modelFrom(parameters, context, None if date_field else fixed_date)
        chosen = [OUTPUTS[i] for i in self.parameterAsEnums(parameters, "FIELDS", context)]
        if not chosen:
            raise QgsProcessingException(self.tr("Choose at least one field to add."))
        chosen = [n for n in OUTPUTS if n in chosen]
        height_field = self.parameterAsString(parameters, "HEIGHT_FIELD", context) or None
        height, unit, ref = self.heightFrom(parameters, context)

        added = fields_of((n, QVariant.String if n in _TEXT else QVariant.Double) for n in chosen)
        fields = QgsProcessingUtils.combineFields(source.fields(), added)
        sink, dest_id = self.parameterAsSink(parameters, "OUTPUT", context, fields,
                                             source.wkbType(), source.sourceCrs())
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "OUTPUT"))

        wgs84 = QgsCoordinateReferenceSystem("EPSG:4326")
        transform = None
        if source.sourceCrs() != wgs84:
            transform = QgsCoordinateTransform(source.sourceCrs(), wgs84,
                                               context.transformContext())
        date_index = source.fields().lookupField(date_field) if date_field else -1
        kind = date_kind(source.fields().at(date_index)) if date_field else None
        height_index = source.fields().lookupField(height_field) if height_field else -1
        total = source.featureCount()
        counts = {"no point": 0, "no date": 0, "failed": 0}
        done = 0
        features = source.getFeatures(QgsFeatureRequest(),
                                       QgsProcessingFeatureSource.FlagSkipGeometryValidityChecks)
        while True:
            chunk = []
            for f in features:
                chunk.append(f)
                if len(chunk) == CHUNK:
                    break
            if not chunk:
                break
            if feedback.isCanceled():
                break
            sink.addFeatures(self._computed(chunk, choice, chosen, transform, date_index,
                                            kind, fixed_date, height_index, height, unit,
                                            ref, counts), QgsFeatureSink.FastInsert)
            done += len(chunk)
            if total > 0:
                feedback.setProgress(100.0 * done / total)
            if len(chunk) < CHUNK:
                break
        if counts["no point"]:
            feedback.pushWarning(self.tr(
                "{} feature(s) without a single point (no geometry, an empty or a multipart "
                "point, or one that does not transform to WGS84): their fields are NULL.").format(
                    counts["no point"]))
        if counts["no date"]:
            feedback.pushWarning(self.tr(
                "{} feature(s) without a date in {}: their fields are NULL.").format(
                    counts["no date"], date_field))
        if counts["failed"]:
            feedback.pushWarning(self.tr(
                "{} point(s) the model could not take (a height or date it cannot read or "
                "evaluate): their fields are NULL but status.").format(counts["failed"]))
        settings = {"Height": f"{height:g} {unit}" if height_field is None else height_field,
                    "Height above": ref}
        if date_field:
            settings["Date field"] = date_field
        self.describeOutput(context, dest_id, self.metadataFor(
            "Magnetic field at " + source.sourceName(),
            "The Earth's main magnetic field at each point: " + ", ".join(chosen) + ".",
            choice, fixed_date if date_field is None else None, settings=settings))
        return {"OUTPUT": dest_id}

    def _computed(self, chunk, choice, chosen, transform, date_index, kind, fixed_date,
                  height_index, height, unit, ref, counts):
        n = len(chunk)
        lat = [np.nan] * n
        lon = [np.nan] * n
        ok = np.ones(n, dtype=bool)
        rows = [f.attributes() for f in chunk]
        point_type = QgsPoint
        for i, f in enumerate(chunk):
            p = f.geometry().constGet()
            if type(p) is not point_type:
                if p is None or not QgsWkbTypes.isMultiType(p.wkbType()) or \
                        p.numGeometries() != 1:
                    ok[i] = False
                    continue
                p = p.geometryN(0)
            if p.isEmpty():
                ok[i] = False
                continue
            x, y = p.x(), p.y()
            if transform is not None:
                try:
                    q = transform.transform(x, y)
                except QgsCsException:
                    ok[i] = False
                    continue
                x, y = q.x(), q.y()
            lon[i] = x
            lat[i] = y
        lat = np.array(lat)
        lon = np.array(lon)
        counts["no point"] += int(n - ok.sum())
        if date_index >= 0:
            dates, given = dates_of([a[date_index] for a in rows], kind)
            counts["no date"] += int((ok & ~given).sum())
            ok &= given
        else:
            dates = np.datetime64(fixed_date.isoformat(), "D")
        if height_index >= 0:
            heights = np.array([np.nan if is_null(a[height_index]) else float(a[height_index])
                                for a in rows])
        else:
            heights = height
        index = np.flatnonzero(ok)
        want_rates = any(n.startswith("d") and n.endswith("_dt") for n in chosen)
        columns = []
        if index.size:
            pick = (lambda a: a if np.ndim(a) == 0 else np.asarray(a)[index])
            r = adapter.field(choice, lat[index], lon[index], pick(heights), pick(dates), unit,
                              ref, rates=want_rates)
            status = np.asarray(r["status"])
            counts["failed"] += int((status != 0).sum())
            computed = np.zeros(n, dtype=bool)
            computed[index] = True
            for name in chosen:
                if name not in r:
                    columns.append([None] * n)
                    continue
                full = np.empty(n, dtype=r[name].dtype)
                full[index] = r[name]
                keep = computed if name == "status" else computed.copy()
                if name != "status":
                    keep[index] = status == 0
                columns.append(_column(name, full, keep))
        else:
            columns = [[None] * n for _ in chosen]
        for f, attributes, row in zip(chunk, rows, zip(*columns)):
            attributes.extend(row)
            f.setAttributes(attributes)
        return chunk
