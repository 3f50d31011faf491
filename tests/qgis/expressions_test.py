"""The expression functions magnetic_declination and magnetic_field in QGIS's expression engine
against norvane-calc --batch --json, with each kind of date, a model by name and by file, and
the calls that give NULL or an error."""
import pytest
from qgis.core import NULL, QgsExpression, QgsExpressionContext

from conftest import calc_json, shipped
from norvane_qgis import expressions

expressions.register()


def evaluate(text):
    e = QgsExpression(text)
    assert not e.hasParserError(), e.parserErrorString()
    value = e.evaluate(QgsExpressionContext())
    return value, e.evalErrorString()


@pytest.mark.parametrize("expression, element, date, elev, model", [
    ("magnetic_declination(45.5, -73.6, '2025-06-15')", "D", "2025-06-15", 0.0, "IGRF14.shc"),
    ("magnetic_declination(45.5, -73.6, to_date('2025-06-15'), 0.2)", "D", "2025-06-15", 0.2,
     "IGRF14.shc"),
    ("magnetic_declination(-33.9, 151.2, 2026.25, 0, 'WMM')", "D", "2026.25", 0.0,
     "WMM2025.COF"),
    ("magnetic_declination(-33.9, 151.2, '2012-03-01', 0, 'wmm')", "D", "2012-03-01", 0.0,
     "WMM2010.COF"),
    ("magnetic_field('Z', 60, 10, to_date('2021-03-01'), 0, 'WMM')", "Z", "2021-03-01", 0.0,
     "WMM2020.COF"),
    ("magnetic_field('F', 45.5, -73.6, to_datetime('2025-06-15T00:00:00'))", "F", "2025-06-15",
     0.0, "IGRF14.shc"),
    ("magnetic_field('dD_dt', 70, -120, '2027-01-01', 1, 'WMMHR')", "dD_dt", "2027-01-01", 1.0,
     "WMMHR2025.COF"),
    ("magnetic_field('sigma_D', 70, -120, '2027-01-01', 0, 'WMM')", "sigma_D", "2027-01-01", 0.0,
     "WMM2025.COF"),
    ("magnetic_field('grid_zone', 45.5, -73.6, '2025-06-15')", "grid_zone", "2025-06-15", 0.0,
     "IGRF14.shc"),
])
def test_values_are_norvane_calcs(expression, element, date, elev, model):
    value, error = evaluate(expression)
    assert error == ""
    want = calc_json(shipped(model), [(date, *_point(expression), elev)])[0]
    assert value == want[element], (value, want[element])


def _point(expression):
    args = [a.strip() for a in expression[expression.index("(") + 1:].split(",")]
    if expression.startswith("magnetic_field"):
        args = args[1:]
    return float(args[0]), float(args[1])


def test_a_model_file_by_path():
    path = shipped("IGRF2025.MD")
    value, error = evaluate(f"magnetic_declination(45.5, -73.6, '2025-06-15', 0, '{path}')")
    assert error == ""
    assert value == calc_json(path, [("2025-06-15", 45.5, -73.6, 0.0)])[0]["D"]


@pytest.mark.parametrize("expression, error_has", [
    ("magnetic_declination(NULL, -73.6, '2025-06-15')", None),
    ("magnetic_declination(95, -73.6, '2025-06-15')", None),
    ("magnetic_declination(45, -73.6, 'no date')", None),
    ("magnetic_field('GV', 10, 10, '2025-06-15')", None),  # GV only from 55 degrees
    ("magnetic_declination(45, -73.6)", "expected lat, lon, date"),
    ("magnetic_field('Q', 45, -73.6, '2025-06-15')", "the element must be one of"),
    ("magnetic_declination(45, -73.6, '2025-06-15', 0, '/no/such/model.COF')", "no such"),
])
def test_what_gives_null_or_an_error(expression, error_has):
    value, error = evaluate(expression)
    assert value == NULL or value is None
    if error_has is None:
        assert error == ""
    else:
        assert error_has in error, error
