"""algorithm.py - what every Norvane algorithm shares: the model choice, the date and height
parameters, the help text, and the metadata of each output layer."""
import os
import uuid

from qgis.core import (QgsField, QgsFields, QgsProcessing, QgsProcessingAlgorithm,
                       QgsProcessingException, QgsProcessingParameterDateTime,
                       QgsProcessingParameterEnum, QgsProcessingParameterFeatureSource,
                       QgsProcessingParameterField, QgsProcessingParameterFile,
                       QgsProcessingParameterNumber, QgsProcessingUtils, QgsRasterLayer,
                       QgsVectorLayer)
from qgis.PyQt.QtCore import QCoreApplication, QDate, QDateTime, QTime

from . import adapter
from .layer_metadata import MetadataSetter, layer_metadata, save_to_file

#: The model choices as offered, with the names the adapter opens.
MODEL_LABELS = ("IGRF-14 (full degree)", "WMM (the one of the date's year, full degree)",
                "WMMHR (high resolution, full degree)")
HEIGHT_UNIT_LABELS = ("kilometres", "metres", "feet")
HEIGHT_UNIT_NAMES = ("km", "m", "ft")
HEIGHT_REF_LABELS = ("WGS84 ellipsoid", "mean sea level (EGM96 geoid)")

MODEL_HELP = ("<h3>Model</h3><p>One of the official models shipped with Norvane, evaluated at "
              "its full degree (default IGRF-14; the WMM whose five years hold the date, or "
              "this year's for dates from a field), or a model file of your own (an official "
              "<i>.COF</i> or <i>.shc</i> file, or a Norvane <i>.MD</i> file), which then "
              "replaces the choice. Each output layer's metadata (Layer Properties, Metadata) "
              "names the model, its file and SHA-256, and the date.</p>")


class NorvaneAlgorithm(QgsProcessingAlgorithm):
    """The base of the provider's algorithms. A subclass sets NAME, DISPLAY, GROUP, GROUP_ID and
    HELP, and defines initAlgorithm and processAlgorithm."""

    NAME = ""
    DISPLAY = ""
    GROUP = ""
    GROUP_ID = ""
    HELP = ""
    MODEL = "MODEL"
    MODEL_FILE = "MODEL_FILE"

    def __init__(self):
        super().__init__()
        self._metadata = {}

    @staticmethod
    def tr(text):
        return QCoreApplication.translate("Norvane", text)

    def name(self):
        return self.NAME

    def displayName(self):  # noqa: N802 (QGIS's names, here and below)
        return self.tr(self.DISPLAY)

    def group(self):
        return self.tr(self.GROUP)

    def groupId(self):  # noqa: N802
        return self.GROUP_ID

    def shortHelpString(self):  # noqa: N802
        return self.tr(self.HELP + MODEL_HELP)

    def createInstance(self):  # noqa: N802
        return type(self)()

    # The parameters every algorithm has.
    def addModelParameters(self):  # noqa: N802
        self.addParameter(QgsProcessingParameterEnum(
            self.MODEL, self.tr("Model"), options=[self.tr(m) for m in MODEL_LABELS],
            defaultValue=0))
        self.addParameter(QgsProcessingParameterFile(
            self.MODEL_FILE, self.tr("Model file (instead of the choice above)"),
            behavior=QgsProcessingParameterFile.File,
            fileFilter="Model files (*.COF *.cof *.shc *.SHC *.MD *.md)", optional=True))

    def addDateParameter(self, name="DATE", description="Date", optional=False):  # noqa: N802
        self.addParameter(QgsProcessingParameterDateTime(
            name, self.tr(description), type=QgsProcessingParameterDateTime.Date,
            defaultValue=QDateTime(QDate.currentDate(), QTime(0, 0)), optional=optional))

    def addSourceParameters(self, description, types):  # noqa: N802
        """The input layer, the field its features' dates come from, and the one date for all."""
        self.addParameter(QgsProcessingParameterFeatureSource(
            "INPUT", self.tr(description), types))
        self.addParameter(QgsProcessingParameterField(
            "DATE_FIELD", self.tr("Date field (date, date and time, text or decimal year)"),
            parentLayerParameterName="INPUT", optional=True))
        self.addDateParameter("DATE", "Date (when there is no date field)", optional=True)

    def sourceFrom(self, parameters, context):  # noqa: N802
        """The input layer, its date field's name (None without one) and the one date."""
        source = self.parameterAsSource(parameters, "INPUT", context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, "INPUT"))
        date_field = self.parameterAsString(parameters, "DATE_FIELD", context) or None
        fixed_date = self.dateFrom(parameters, "DATE", context)
        if date_field is None and fixed_date is None:
            raise QgsProcessingException(self.tr("Give a date field or a date."))
        return source, date_field, fixed_date

    def addHeightParameters(self, with_ref=True):  # noqa: N802
        self.addParameter(QgsProcessingParameterNumber(
            "HEIGHT", self.tr("Height"), type=QgsProcessingParameterNumber.Double,
            defaultValue=0.0))
        self.addParameter(QgsProcessingParameterEnum(
            "HEIGHT_UNIT", self.tr("Height unit"), options=[self.tr(u) for u in HEIGHT_UNIT_LABELS],
            defaultValue=0))
        if with_ref:
            self.addParameter(QgsProcessingParameterEnum(
                "HEIGHT_REF", self.tr("Height above"),
                options=[self.tr(r) for r in HEIGHT_REF_LABELS], defaultValue=0))

    # Reading them.
    def modelFrom(self, parameters, context, date=None):  # noqa: N802
        """The chosen model; by name the WMM of the date's year, given a date."""
        path = self.parameterAsFile(parameters, self.MODEL_FILE, context)
        index = self.parameterAsEnum(parameters, self.MODEL, context)
        try:
            return adapter.open_model(adapter.MODEL_NAMES[index], path or None,
                                      date.year if date is not None else None)
        except (OSError, ValueError, RuntimeError) as e:
            raise QgsProcessingException(self.tr("The model does not open: {}").format(e))

    def dateFrom(self, parameters, name, context):  # noqa: N802
        """The date parameter as a datetime.date (None when optional and not given)."""
        value = self.parameterAsDateTime(parameters, name, context)
        if value is None or not value.isValid():
            return None
        return value.date().toPyDate()

    def heightFrom(self, parameters, context):  # noqa: N802
        """The height, its unit name and its reference name."""
        height = self.parameterAsDouble(parameters, "HEIGHT", context)
        unit = HEIGHT_UNIT_NAMES[self.parameterAsEnum(parameters, "HEIGHT_UNIT", context)]
        ref = "ellipsoid"
        if "HEIGHT_REF" in [p.name() for p in self.parameterDefinitions()]:
            ref = adapter.HEIGHT_REFS[self.parameterAsEnum(parameters, "HEIGHT_REF", context)]
        return height, unit, ref

    @staticmethod
    def heightKm(height, unit):  # noqa: N802
        return height * adapter.HEIGHT_UNITS[unit]

    # The outputs' metadata.
    def describeOutput(self, context, dest_id, md):  # noqa: N802
        """Gives the output dest_id the metadata md: in its file now, and on the layer QGIS loads
        from it into the project."""
        self._metadata[dest_id] = md
        if context.willLoadLayerOnCompletion(dest_id):
            details = context.layerToLoadOnCompletionDetails(dest_id)
            details.setPostProcessor(MetadataSetter.create(md))

    def postProcessAlgorithm(self, context, feedback):  # noqa: N802
        for dest_id, md in self._metadata.items():
            layer = QgsProcessingUtils.mapLayerFromString(dest_id, context)
            if layer is None and os.path.isfile(dest_id.split("|")[0]):
                layer = (QgsRasterLayer(dest_id, "output") if dest_id.lower().endswith(".tif")
                         else QgsVectorLayer(dest_id, "output", "ogr"))
            if layer is not None and layer.isValid():
                save_to_file(layer, md)
        return {}

    def metadataFor(self, title, abstract, choice, date=None, last_date=None,  # noqa: N802
                    settings=None):
        return layer_metadata(title, abstract, choice, date, last_date, settings)


def fields_of(pairs):
    """QgsFields of (name, QVariant type) pairs."""
    fields = QgsFields()
    for name, kind in pairs:
        fields.append(QgsField(name, kind))
    return fields


def calc_output(run, name, feedback):
    """Runs run(path) (an adapter call that has norvane-calc write a GeoPackage at path) in a
    scratch file and returns the layer it wrote, or None when the user cancelled."""
    path = os.path.join(QgsProcessingUtils.tempFolder(), f"{name}-{uuid.uuid4().hex}.gpkg")
    try:
        message = run(path)
    except adapter.Cancelled:
        return None
    except (RuntimeError, ValueError, OSError) as e:
        raise QgsProcessingException(str(e))
    for line in (message or "").splitlines():
        feedback.pushInfo(line)
    layer = QgsVectorLayer(path, name, "ogr")
    if not layer.isValid():
        raise QgsProcessingException(f"{path}: norvane-calc's output does not open")
    return layer


SOURCE_POINTS = [QgsProcessing.TypeVectorPoint]
SOURCE_LINES = [QgsProcessing.TypeVectorLine]
