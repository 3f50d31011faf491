"""plugin.py - the QGIS plugin: registers the Processing provider and the expression functions
while it is loaded."""
from qgis.core import QgsApplication

from . import expressions
from .provider import NorvaneProvider


class NorvanePlugin:
    def __init__(self, iface=None):
        self.iface = iface
        self.provider = None

    def initProcessing(self):  # noqa: N802 (QGIS's names)
        if self.provider is None:
            self.provider = NorvaneProvider()
            QgsApplication.processingRegistry().addProvider(self.provider)

    def initGui(self):  # noqa: N802
        self.initProcessing()
        expressions.register()

    def unload(self):
        expressions.unregister()
        if self.provider is not None:
            QgsApplication.processingRegistry().removeProvider(self.provider)
            self.provider = None
