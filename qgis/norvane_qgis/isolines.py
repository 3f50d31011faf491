"""isolines.py - the algorithm "Isolines": an element's lines of equal value, with the labels a
map draws along them."""
from qgis.core import (QgsCoordinateReferenceSystem, QgsProcessing, QgsFeature, QgsFeatureSink,
                       QgsProcessingException, QgsProcessingParameterEnum,
                       QgsProcessingParameterExtent, QgsProcessingParameterFeatureSink,
                       QgsProcessingParameterNumber, QgsWkbTypes)
from qgis.PyQt.QtCore import QVariant

from . import adapter
from .algorithm import NorvaneAlgorithm, calc_output, fields_of

WORLD = (-180.0, 180.0, -90.0, 90.0)


class Isolines(NorvaneAlgorithm):
    NAME = "isolines"
    DISPLAY = "Isolines"
    GROUP = "Lines and zones"
    GROUP_ID = "lines"
    HELP = (
        "<p>Lines of equal value of one element at an interval: declination D (isogonic "
        "lines), inclination I, the intensities H, X, Y, Z, F, or the annual change of one "
        "(dD ... dF), over an extent (the world when none is given) at one date and height, "
        "contoured from a grid of the given step.</p>"
        "<p>Each line has the attributes <b>value</b> (degrees, nT, per year), <b>element</b>, "
        "<b>label</b>, the text to draw along it (10&deg; E, 5&deg; W, 0&deg;, -60&deg;, "
        "48000 nT, 5' E/yr: use it as the label of Layer Properties, Labels, Curved), "
        "<b>direction</b> (E or W for D and dD, agonic for D's line of 0&deg;, empty "
        "otherwise) and <b>blackout</b>: for D, "
        "1 on the pieces where the horizontal field is below 2000 nT and a compass cannot be "
        "trusted (draw them dashed or leave them out), 0 elsewhere; NULL for the other "
        "elements. D's lines are held to the model itself near the dip poles.</p>"
        "<p>The lines are those of <i>norvane-calc --contours</i>, which the algorithm runs; "
        "an interval of 0 is the element's own (D and I 10&deg;, H, "
        "X, Y and F 2000 nT, Z 5000 nT, dD and dI 5' a year, the other rates 20 nT a year).</p>")

    def initAlgorithm(self, config=None):  # noqa: N802
        self.addParameter(QgsProcessingParameterEnum(
            "ELEMENT", self.tr("Element"), options=list(adapter.LINE_ELEMENTS), defaultValue=0))
        self.addParameter(QgsProcessingParameterNumber(
            "INTERVAL", self.tr("Interval (0: the element's own)"),
            type=QgsProcessingParameterNumber.Double, defaultValue=0.0, minValue=0.0))
        self.addParameter(QgsProcessingParameterExtent(
            "EXTENT", self.tr("Extent (the world when empty)"), optional=True))
        self.addParameter(QgsProcessingParameterNumber(
            "STEP", self.tr("Grid step (degrees)"), type=QgsProcessingParameterNumber.Double,
            defaultValue=1.0, minValue=0.001, maxValue=90.0))
        self.addDateParameter()
        self.addHeightParameters()
        self.addModelParameters()
        self.addParameter(QgsProcessingParameterFeatureSink(
            "OUTPUT", self.tr("Isolines"), type=QgsProcessing.TypeVectorLine))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802
        date = self.dateFrom(parameters, "DATE", context)
        choice = self.modelFrom(parameters, context, date)
        element = adapter.LINE_ELEMENTS[self.parameterAsEnum(parameters, "ELEMENT", context)]
        interval = self.parameterAsDouble(parameters, "INTERVAL", context)
        region = WORLD
        if parameters.get("EXTENT"):
            e = self.parameterAsExtent(parameters, "EXTENT", context,
                                       QgsCoordinateReferenceSystem("EPSG:4326"))
            if not e.isNull():
                region = (max(e.xMinimum(), -180.0), min(e.xMaximum(), 180.0),
                          max(e.yMinimum(), -90.0), min(e.yMaximum(), 90.0))
        step = self.parameterAsDouble(parameters, "STEP", context)
        height, unit, ref = self.heightFrom(parameters, context)
        feedback.setProgress(5)
        lines = calc_output(lambda path: adapter.isolines(
            choice, element, interval, region, step, date, self.heightKm(height, unit), path,
            ref, feedback), "isolines", feedback)
        if lines is None:
            return {}
        feedback.setProgress(70)
        fields = fields_of((("value", QVariant.Double), ("element", QVariant.String),
                            ("label", QVariant.String), ("direction", QVariant.String),
                            ("blackout", QVariant.Int)))
        sink, dest_id = self.parameterAsSink(parameters, "OUTPUT", context, fields,
                                             QgsWkbTypes.LineString,
                                             QgsCoordinateReferenceSystem("EPSG:4326"))
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, "OUTPUT"))
        given = lines.fields()
        has_label = given.lookupField("label") >= 0 and given.lookupField("direction") >= 0
        has_blackout = given.lookupField("blackout") >= 0
        total = max(lines.featureCount(), 1)
        for i, f in enumerate(lines.getFeatures()):
            if feedback.isCanceled():
                break
            value = f["value"]
            label, direction = (f["label"], f["direction"]) if has_label else \
                adapter.line_label(element, value)
            out = QgsFeature(fields)
            out.setGeometry(f.geometry())
            out.setAttributes([value, element, label, direction,
                               int(f["blackout"]) if has_blackout else None])
            sink.addFeature(out, QgsFeatureSink.FastInsert)
            feedback.setProgress(70 + 30 * i / total)
        self.describeOutput(context, dest_id, self.metadataFor(
            f"Isolines of {element}", f"Lines of equal {element} at "
            + (f"an interval of {interval:g}" if interval else "the element's own interval")
            + (", the pieces where H is below 2000 nT marked blackout" if element == "D" else "")
            + ".", choice, date, settings={"Height": f"{height:g} {unit} above {ref}",
                                           "Grid step": f"{step:g} degrees",
                                           "Region": "/".join(f"{v:g}" for v in region)}))
        return {"OUTPUT": dest_id}
