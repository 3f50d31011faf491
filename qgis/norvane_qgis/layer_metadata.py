"""layer_metadata.py - what an output layer says of itself in Layer Properties, Metadata: its
title, an abstract, the model's provenance and the date, as QGIS layer metadata."""
import datetime

from qgis.core import (QgsCoordinateReferenceSystem, QgsDateTimeRange, QgsLayerMetadata,
                       QgsMapLayer, QgsProcessingLayerPostProcessorInterface, QgsVectorLayer)
from qgis.PyQt.QtCore import QDate, QDateTime, QTime, Qt


def _instant(date):
    """A QDateTime (UTC) of a date, datetime, QDate or QDateTime; None for anything else."""
    if isinstance(date, QDateTime):
        return date
    if isinstance(date, QDate):
        return QDateTime(date, QTime(0, 0), Qt.UTC)
    if isinstance(date, datetime.datetime):
        return QDateTime(QDate(date.year, date.month, date.day),
                         QTime(date.hour, date.minute, date.second), Qt.UTC)
    if isinstance(date, datetime.date):
        return QDateTime(QDate(date.year, date.month, date.day), QTime(0, 0), Qt.UTC)
    return None


def layer_metadata(title, abstract, choice, date=None, last_date=None, settings=None):
    """The metadata of an output: the title and abstract, the model (name, file, epoch, degree,
    SHA-256) in the history and keywords, the date (or the span from date to last_date) as the
    temporal extent, and each setting (name: value) of the run in the history."""
    md = QgsLayerMetadata()
    md.setTitle(title)
    provenance = choice.provenance()
    model_line = "Model: " + choice.title()
    details = [f"{key}: {provenance[key]}" for key in ("name", "file", "epoch", "degree",
                                                        "valid_from", "valid_to", "sha256")
               if key in provenance]
    md.setAbstract(abstract + "\n\n" + model_line + ("\n" + "\n".join(details) if details else ""))
    md.setType("dataset")
    md.setIdentifier(title)
    md.setKeywords({"Norvane": ["geomagnetism", "magnetic field", provenance["name"]]})
    history = [model_line]
    if "sha256" in provenance:
        history.append(f"Model file SHA-256: {provenance['sha256']}")
    first = _instant(date)
    if first is not None:
        history.append("Date: " + (str(date) if last_date is None else f"{date} to {last_date}"))
        last = _instant(last_date) if last_date is not None else first
        extent = QgsLayerMetadata.Extent()
        extent.setTemporalExtents([QgsDateTimeRange(first, last)])
        md.setExtent(extent)
    elif date is not None:
        history.append(f"Date: {date}")
    for name, value in (settings or {}).items():
        history.append(f"{name}: {value}")
    history.append("Computed by Norvane")
    md.setHistory(history)
    md.setCrs(QgsCoordinateReferenceSystem("EPSG:4326"))
    return md


def save_to_file(layer, md):
    """Sets md on a layer and keeps it with the layer's file (a GeoPackage's own metadata, or a
    .qmd file beside the others), so that the layer shows it when opened again."""
    crs = layer.crs()
    md = QgsLayerMetadata(md)
    if crs.isValid():
        md.setCrs(crs)
    layer.setMetadata(md)
    if layer.providerType() == "gdal":
        layer.saveDefaultMetadata()
    elif layer.providerType() == "ogr":
        source = layer.source()
        if "|layername=" not in source and source.lower().endswith(".gpkg"):
            # A GeoPackage keeps the metadata of a layer it is told the name of.
            from osgeo import ogr
            ds = ogr.Open(source)
            if ds is None or ds.GetLayerCount() != 1:
                return
            named = QgsVectorLayer(f"{source}|layername={ds.GetLayer(0).GetName()}", "named",
                                   "ogr")
            ds = None
            if named.isValid():
                named.setMetadata(md)
                named.saveDefaultMetadata()
            return
        layer.saveDefaultMetadata()


class MetadataSetter(QgsProcessingLayerPostProcessorInterface):
    """Gives an output layer its metadata once QGIS has loaded it into the project. The instances
    are kept here: QGIS holds only a pointer to them."""
    _kept = []

    def __init__(self, md):
        super().__init__()
        self.md = md

    def postProcessLayer(self, layer, context, feedback):  # noqa: N802 (QGIS's name)
        if isinstance(layer, QgsMapLayer):
            save_to_file(layer, self.md)

    @classmethod
    def create(cls, md):
        setter = cls(md)
        cls._kept.append(setter)
        return setter
