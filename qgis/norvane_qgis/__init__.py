"""norvane_qgis - the QGIS plugin of Norvane: the Earth's main magnetic field as Processing
algorithms (provider "Norvane", norvane_qgis.provider.NorvaneProvider) and expression functions
(magnetic_declination, magnetic_field), over the Python package norvane."""


def classFactory(iface):  # noqa: N802 (QGIS's name)
    from .plugin import NorvanePlugin
    return NorvanePlugin(iface)
