"""zones.py - the algorithm "Weak-field zones": where the horizontal field is too weak for a
compass, at one date or at each step of a span of years."""
import datetime

from qgis.core import (QgsCoordinateReferenceSystem, QgsFeature, QgsFeatureSink, QgsProcessing,
                       QgsProcessingException, QgsProcessingParameterFeatureSink,
                       QgsProcessingParameterNumber, QgsWkbTypes)
from qgis.PyQt.QtCore import QDate, QVariant

from . import adapter
from .algorithm import NorvaneAlgorithm, calc_output, fields_of


def dates_of_span(first, last, years):
    """The dates from first to last, every years (a whole number of years: the same day)."""
    if last is None or last <= first:
        return [first]
    out, n = [], 0
    while True:
        year = first.year + n * years
        day = min(first.day, 28) if first.month == 2 else first.day
        d = datetime.date(year, first.month, day)
        if d > last:
            return out
        out.append(d)
        n += 1


class WeakFieldZones(NorvaneAlgorithm):
    NAME = "weakfieldzones"
    DISPLAY = "Weak-field zones"
    GROUP = "Lines and zones"
    GROUP_ID = "lines"
    HELP = (
        "<p>The regions where the horizontal field H is weak, as multipolygons: zone "
        "<b>blackout</b> where H is below 2000 nT (a compass is unreliable) and zone "
        "<b>caution</b> where it is below 6000 nT (the blackout regions lie within it), from a "
        "world grid of the given step at one height.</p>"
        "<p>At one date, or, with an end date, at that date every given number of years to the "
        "end: each feature carries its <b>date</b>, so the zones' drift shows with the "
        "temporal controller or a filter. The zones are those of <i>norvane-calc --zones</i>, "
        "which the algorithm runs for each date.</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterNumber(
            "STEP", self.tr("Grid step (degrees)"), type=QgsProcessingParameterNumber.Double,
            defaultValue=1.0, minValue=0.01, maxValue=30.0))
        self.addDateParameter()
        self.addDateParameter("END_DATE", "End date (for a span of years)", optional=True)
        self.parameterDefinition("END_DATE").setDefaultValue(None)
        self.addParameter(QgsProcessingParameterNumber(
            "YEARS", self.tr("Years between two dates of the span"),
            type=QgsProcessingParameterNumber.Integer, defaultValue=1, minValue=1))
        self.addHeightParameters()
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterFeatureSink(
            "OUTPUT", self.tr("Weak-field zones"), type=QgsProcessing.TypeVectorPolygon))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        first = self.dateFrom(parameters, "DATE", context)
        choice = self.modelFrom(parameters, context, first)
        step = self.parameterAsDouble(parameters, "STEP", context)
        last = self.dateFrom(parameters, "END_DATE", context)
        years = self.parameterAsInt(parameters, "YEARS", context)
        height, unit, ref = self.heightFrom(parameters, context)
        dates = dates_of_span(first, last, years)
        fields = fields_of((("zone", QVariant.String), ("date", QVariant.Date)))
        sink, dest_id = self.parameterAsSink(parameters, "OUTPUT", context, fields,
                                             QgsWkbTypes.MultiPolygon,
                                             QgsCoordinateReferenceSystem("EPSG:4326"))
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "OUTPUT"))
        for i, date in enumerate(dates):
            zones = calc_output(lambda path: adapter.zones(
                choice, step, date, self.heightKm(height, unit), path, ref, feedback),
                "zones", feedback)
            if zones is None or feedback.isCanceled():
                return {}
            for f in zones.getFeatures():
                out = QgsFeature(fields)
                out.setGeometry(f.geometry())
                out.setAttributes([f["zone"], QDate(date.year, date.month, date.day)])
                sink.addFeature(out, QgsFeatureSink.FastInsert)
            feedback.setProgress(100.0 * (i + 1) / len(dates))
        self.describeOutput(context, dest_id, self.metadataFor(
            "Weak-field zones", "Where the horizontal field is below 2000 nT (blackout) and "
            "6000 nT (caution)" + (f", every {years} year(s)" if len(dates) > 1 else "") + ".",
            choice, dates[0], dates[-1] if len(dates) > 1 else None,
            settings={"Height": f"{height:g} {unit} above {ref}",
                      "Grid step": f"{step:g} degrees"}))
        return {"OUTPUT": dest_id}
