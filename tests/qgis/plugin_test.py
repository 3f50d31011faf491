"""The plugin as QGIS loads it: classFactory, the provider and the expression functions while it
is loaded and gone after unload, every algorithm with its help, and the zip for the plugin
manager."""
import os
import zipfile

from qgis.core import QgsApplication, QgsExpression

import norvane_qgis

ALGORITHMS = {"norvane:fieldatpoints", "norvane:fieldraster", "norvane:isolines",
              "norvane:weakfieldzones", "norvane:magneticpoles", "norvane:magneticbearings"}


def test_loading_registers_the_provider_and_functions_and_unloading_removes_them():
    registry = QgsApplication.processingRegistry()
    registry.removeProvider("norvane")  # the tests' own registration
    plugin = norvane_qgis.classFactory(None)
    plugin.initGui()
    try:
        provider = registry.providerById("norvane")
        assert provider is not None and provider.name() == "Norvane"
        assert {a.id() for a in provider.algorithms()} == ALGORITHMS
        assert QgsExpression.isFunctionName("magnetic_declination")
        assert QgsExpression.isFunctionName("magnetic_field")
    finally:
        plugin.unload()
    assert registry.providerById("norvane") is None
    assert not QgsExpression.isFunctionName("magnetic_declination")


def test_every_algorithm_has_its_help_and_group():
    from norvane_qgis.provider import ALGORITHMS as classes
    for cls in classes:
        a = cls()
        a.initAlgorithm()
        help_text = a.shortHelpString()
        assert len(help_text) > 200 and "<h3>Model</h3>" in help_text, a.name()
        assert a.group() and a.groupId() and a.displayName()
        assert a.parameterDefinition("MODEL") is not None
        for p in a.parameterDefinitions():
            assert p.description(), (a.name(), p.name())


def test_the_zip_holds_the_plugin_folder_with_its_version():
    path = os.environ["NORVANE_QGIS_ZIP"]
    with zipfile.ZipFile(path) as z:
        names = set(z.namelist())
        assert {"norvane_qgis/__init__.py", "norvane_qgis/metadata.txt",
                "norvane_qgis/provider.py", "norvane_qgis/adapter.py",
                "norvane_qgis/icon.svg"} <= names
        assert all(n.startswith("norvane_qgis/") for n in names)
        metadata = z.read("norvane_qgis/metadata.txt").decode()
    version = os.path.basename(path)[len("norvane_qgis-"):-len(".zip")]
    assert f"version={version}\n" in metadata
    assert "hasProcessingProvider=yes" in metadata and "@NORVANE" not in metadata
