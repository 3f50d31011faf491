"""The dates and times Model.field takes, as one of the compiled module's three kinds.

Every time with a zone is taken at its instant in UTC: a full-degree model is evaluated at that
instant, the library's tables on its calendar day in UTC. A time without a zone is UTC.

- decimal years (float): as they are;
- ``numpy.datetime64`` (UTC), ``datetime.date``/``datetime.datetime`` (with or without a zone),
  pandas timestamps, naive or time-zone-aware columns: a tz-aware pandas column is read as its
  UTC values without a conversion per element, at the speed of a naive one;
- text: ISO dates ``"2025-06-15"``, decimal years ``"2022.5"`` and dates in the regional order
  as norvane-calc reads them, and ISO times with an optional zone, ``"2025-06-15T12:30:00Z"``,
  ``"2025-06-15 12:30+02:00"``, read by the model interface's rules as norvane-calc reads
  them. A text that reads as none of them marks its point ``STATUS_INPUT``.
"""

import datetime as _datetime

import numpy as _np

from . import _norvane

_UTC = _datetime.timezone.utc


class MixedZonesError(ValueError):
    """Timestamps of several time zones, or with and without one, in one input."""


def instant_years(a):
    """datetime64 values (UTC) as the decimal years of their instants, as the model interface
    counts them (DateOfInstant): the year, plus the day of the year and then the time of day,
    each over the days of that year (NaT: NaN)."""
    days = a.astype("datetime64[D]")
    years = days.astype("datetime64[Y]")
    first = years.astype("datetime64[D]")
    year_days = ((years + 1).astype("datetime64[D]") - first).astype(_np.float64)
    day_of_year = (days - first).astype(_np.int64)
    seconds = (a - days.astype(a.dtype)) / _np.timedelta64(1, "s")
    out = ((years.astype(_np.int64) + 1970) + day_of_year / year_days) + (
        seconds / 86400.0) / year_days
    return _np.where(_np.isnat(a), _np.nan, out)


def _has_colon(a):
    """True when some text of a (NumPy unicode) holds a ':', as every time of day does."""
    if a.size == 0 or a.dtype.itemsize == 0:
        return False
    codes = _np.ascontiguousarray(a).view(_np.uint32)
    return bool((codes == ord(":")).any())


def _texts_with_times(a, instants):
    """Text dates with the ISO times among them (each distinct text read once by the model
    interface) rewritten as what the compiled module reads: for instants the exact decimal year
    of the instant, else its day in UTC as the library reads it. A time that does not read is
    left as it is, for the module to mark its point."""
    if not _has_colon(a):
        return a
    unique, inverse = _np.unique(a, return_inverse=True)
    rewritten = []
    for text in unique.tolist():
        date = _norvane.read_model_date(text) if ":" in text else None
        if date is None:
            rewritten.append(text)
        else:
            rewritten.append(repr(date[0]) if instants else date[1])
    return _np.asarray(rewritten, dtype=str)[inverse].reshape(a.shape)


def _utc_datetimes(flat):
    """Python dates and datetimes (pandas timestamps among them) as datetime64[us] in UTC:
    aware ones at their instant, naive ones as UTC, all of one zone or all without one."""
    zones = {x.utcoffset() is not None and str(x.tzinfo) for x in flat
             if isinstance(x, _datetime.datetime) and x == x}
    if len(zones) > 1:
        names = sorted("no zone" if z is False else z for z in zones)
        raise MixedZonesError(
            "timestamps of several time zones (" + ", ".join(names) + ") in one input: "
            "convert them to one first, as pandas.to_datetime(values, utc=True) does")
    if zones == {False} or not zones:
        return None
    out = _np.empty(len(flat), dtype="datetime64[us]")
    for i, x in enumerate(flat):
        if isinstance(x, _datetime.datetime) and x != x:  # NaT
            out[i] = _np.datetime64("NaT")
        elif isinstance(x, _datetime.datetime):
            out[i] = _np.datetime64(x.astimezone(_UTC).replace(tzinfo=None), "us")
        else:
            out[i] = _np.datetime64(x, "us")
    return out


def _datetime_values(date):
    """A pandas or NumPy datetime input as datetime64 in UTC, read without a conversion per
    element; None for anything else."""
    dtype = getattr(date, "dtype", None)
    if getattr(dtype, "tz", None) is not None:
        # pandas' tz-aware column or index: its values are the UTC instants already.
        return _np.asarray(date, dtype="datetime64[ns]")
    return None


def checked_objects(a):
    """An object array of dates as datetime64 (UTC) or of texts as text; MixedZonesError for
    timestamps of several time zones, TypeError for anything else."""
    flat = a.ravel()
    if all(isinstance(x, (_datetime.date, _np.datetime64)) for x in flat):
        utc = _utc_datetimes(flat)
        if utc is not None:
            return utc.reshape(a.shape)
        return a.astype("datetime64[us]") if a.size else a.astype("datetime64[D]")
    if all(isinstance(x, str) for x in flat):
        return a.astype(str)
    raise TypeError("date must be decimal years, numpy.datetime64 (or datetime.date) "
                    "or text such as '2025-06-15'")


def date_array(date, instants=False):
    """The dates as one of the compiled module's three kinds: ``"year"`` (float64 decimal
    years), ``"day"`` (int64 days since 1970, NaT the lowest int64) or ``"text"``; with instants
    (a full-degree model) datetimes as the decimal years of their instants."""
    if date is None:
        return _np.asarray(_norvane.today()), "text"
    a = _datetime_values(date)
    if a is None:
        a = _np.asarray(date)
    if a.dtype.kind == "O":
        a = checked_objects(a)
    if a.dtype.kind == "M" and instants:
        return instant_years(a), "year"
    if a.dtype.kind == "M":
        days = a.astype("datetime64[D]").astype(_np.int64)  # NaT is the lowest int64
        return days, "day"
    if a.dtype.kind in "iuf":
        return a.astype(_np.float64), "year"
    if a.dtype.kind == "S":
        try:
            a = _np.char.decode(a, "ascii")
        except UnicodeDecodeError:
            raise ValueError("date text must be ASCII") from None
    if a.dtype.kind == "U":
        return _texts_with_times(a, instants), "text"
    raise TypeError(f"date must be decimal years, numpy.datetime64 or text, not {a.dtype}")
