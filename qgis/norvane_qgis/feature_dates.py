"""feature_dates.py - the dates of features read from a field of the layer (a date, a date and
time, text or a decimal year) as arrays the package norvane takes."""
import numpy as np
from qgis.PyQt.QtCore import QVariant

_EPOCH_JULIAN_DAY = 2440588  # 1970-01-01


def is_null(value):
    return value is None or (hasattr(value, "isNull") and value.isNull())


def dates_of(values, kind):
    """A chunk's date attributes as one array Model.field takes, and the mask of those given."""
    given = np.array([not is_null(v) for v in values], dtype=bool)
    if kind == "date":
        days = [v.toJulianDay() - _EPOCH_JULIAN_DAY if g else 0 for v, g in zip(values, given)]
        return np.array(days, dtype="int64").astype("datetime64[D]"), given
    if kind == "datetime":
        ms = [v.toMSecsSinceEpoch() if g else 0 for v, g in zip(values, given)]
        return np.array(ms, dtype="int64").astype("datetime64[ms]"), given
    if kind == "number":
        return np.array([float(v) if g else np.nan for v, g in zip(values, given)]), given
    return np.array([str(v).strip() if g else "" for v, g in zip(values, given)]), given


def date_kind(field):
    t = field.type()
    if t == QVariant.Date:
        return "date"
    if t == QVariant.DateTime:
        return "datetime"
    if field.isNumeric():
        return "number"
    return "text"
