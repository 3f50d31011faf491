"""provider.py - the Processing provider "Norvane" (id norvane) and its algorithms."""
import os

from qgis.core import QgsProcessingProvider
from qgis.PyQt.QtGui import QIcon

from .bearings import MagneticBearings
from .field_at_points import FieldAtPoints
from .field_raster import FieldRaster
from .isolines import Isolines
from .poles import MagneticPoles
from .zones import WeakFieldZones

ALGORITHMS = (FieldAtPoints, FieldRaster, Isolines, WeakFieldZones, MagneticPoles,
              MagneticBearings)


class NorvaneProvider(QgsProcessingProvider):
    """The Earth's main magnetic field from Norvane: at points, as rasters, lines, zones and
    poles, and the magnetic bearings of lines. Registered by the plugin, or by a script:

        provider = NorvaneProvider()  # kept as long as it is registered
        QgsApplication.processingRegistry().addProvider(provider)
    """

    def id(self):
        return "norvane"

    def name(self):
        return "Norvane"

    def longName(self):  # noqa: N802 (QGIS's name)
        return "Norvane: the Earth's main magnetic field"

    def icon(self):
        return QIcon(os.path.join(os.path.dirname(__file__), "icon.svg"))

    def loadAlgorithms(self):  # noqa: N802
        for algorithm in ALGORITHMS:
            self.addAlgorithm(algorithm())
