"""expressions.py - the expression functions magnetic_declination and magnetic_field, in the
group "Norvane" of the expression builder (field calculator, labels, data-defined styles)."""
import numpy as np
from qgis.core import QgsExpression, qgsfunction
from qgis.PyQt.QtCore import QDate, QDateTime

from . import adapter

GROUP = "Norvane"
_FIELD_NAMES = adapter.ELEMENTS + adapter.SIGMAS + ("grid_zone", "warnings")


def _date(value):
    if isinstance(value, QDateTime):
        return np.datetime64(value.toMSecsSinceEpoch(), "ms")
    if isinstance(value, QDate):
        return value.toPyDate()
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return float(value)
    if isinstance(value, str):
        return value.strip()
    raise ValueError(f"the date must be a date, a date and time, text or a decimal year, not "
                     f"{value!r}")


def _year(value):
    """The year of a date argument, for the WMM of that year (None where it does not show)."""
    if isinstance(value, QDateTime):
        return value.date().year()
    if isinstance(value, QDate):
        return value.year()
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return int(value // 1)
    if isinstance(value, str) and value.strip()[:4].isdigit():
        return int(value.strip()[:4])
    return None


def _evaluate(element, values, parent):
    """One point's element from lat, lon, date[, elev (km above the ellipsoid), model]."""
    if len(values) < 3 or len(values) > 5:
        parent.setEvalErrorString("expected lat, lon, date[, elev_km[, model]]")
        return None
    if any(v is None or (hasattr(v, "isNull") and v.isNull()) for v in values[:3]):
        return None
    try:
        lat, lon = float(values[0]), float(values[1])
        elev = float(values[3]) if len(values) > 3 and values[3] is not None else 0.0
        model = str(values[4]) if len(values) > 4 and values[4] not in (None, "") else None
        if model is None or model.upper() in adapter.MODEL_NAMES:
            choice = adapter.open_model(model.upper() if model else None, None,
                                        _year(values[2]))
        else:
            choice = adapter.open_model(path=model)
        r = adapter.field(choice, lat, lon, elev, _date(values[2]), threads=1,
                          rates=element.endswith("_dt"))
    except (ValueError, TypeError, OSError, RuntimeError) as e:
        parent.setEvalErrorString(str(e))
        return None
    if int(r["status"]) != 0:
        return None
    if element not in r:
        return None
    if element == "warnings":
        return adapter.warning_texts(r["warnings"])
    if element == "grid_zone":
        return str(r["grid_zone"]) or None
    value = float(r[element])
    return None if np.isnan(value) else value


@qgsfunction(args=-1, group=GROUP, register=False, usesgeometry=False)
def magnetic_declination(values, feature, parent):
    """<h3>magnetic_declination(lat, lon, date[, elev_km, model])</h3>
    <p>The magnetic declination D in degrees (east positive) at a WGS84 latitude and longitude
    on a date (a date, a date and time, text such as '2025-06-15', or a decimal year), at a
    height in kilometres above the WGS84 ellipsoid (default 0), from the model IGRF (default),
    WMM (the one of the date's year), WMMHR or a model file's path. NULL where the model cannot take the point.</p>
    <h4>Example</h4>
    <p>magnetic_declination(y(transform($geometry, @layer_crs, 'EPSG:4326')),
    x(transform($geometry, @layer_crs, 'EPSG:4326')), '2025-06-15') &rarr; -14.1</p>"""
    return _evaluate("D", values, parent)


@qgsfunction(args=-1, group=GROUP, register=False, usesgeometry=False)
def magnetic_field(values, feature, parent):
    """<h3>magnetic_field(element, lat, lon, date[, elev_km, model])</h3>
    <p>One element of the main magnetic field at a WGS84 latitude and longitude on a date:
    'D', 'I' (degrees), 'H', 'X', 'Y', 'Z', 'F' (nT), their annual change 'dD_dt' ... 'dF_dt',
    'GV', 'grid_declination', 'grid_zone', 'warnings', or a full model's 1-sigma uncertainty
    'sigma_D' ... 'sigma_F'. The height is in kilometres above the WGS84 ellipsoid (default
    0); the model IGRF (default), WMM, WMMHR or a model file's path. NULL where the model
    cannot take the point or gives no such value.</p>
    <h4>Example</h4>
    <p>magnetic_field('F', 45.5, -73.6, to_date('2025-06-15')) &rarr; 53000.1</p>"""
    if not values or not isinstance(values[0], str) or values[0] not in _FIELD_NAMES:
        parent.setEvalErrorString("the element must be one of " + ", ".join(_FIELD_NAMES))
        return None
    return _evaluate(values[0], values[1:], parent)


FUNCTIONS = (magnetic_declination, magnetic_field)


def register():
    """Adds the functions to QGIS's expression engine (again after unregister)."""
    for function in FUNCTIONS:
        if QgsExpression.isFunctionName(function.name()):
            QgsExpression.unregisterFunction(function.name())
        QgsExpression.registerFunction(function)


def unregister():
    for function in FUNCTIONS:
        QgsExpression.unregisterFunction(function.name())
