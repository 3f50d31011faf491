"""The field over a pandas frame: field_frame, and the columns' checks norvane.dask shares."""

import numpy as _np

from . import _columns, _time


def model_of(model):
    """A Model, a shipped model's name, a file's name or path, or None (the default model)."""
    from . import Model

    return model if isinstance(model, Model) else Model(model)


def numbers(frame, column, role):
    """A numeric column as float64 (pandas' missing values as NaN); TypeError naming the column
    for any other."""
    import pandas as pd

    values = frame[column]
    if pd.api.types.is_bool_dtype(values) or not pd.api.types.is_numeric_dtype(values):
        raise TypeError(f"column {column!r} ({role}) must hold numbers, not {values.dtype}")
    if values.dtype == _np.float64:
        return values.to_numpy()
    return values.to_numpy(dtype=_np.float64, na_value=_np.nan)


def _rows(frame, missing):
    labels = frame.index[_np.asarray(missing)][:5].tolist()
    more = " ..." if int(_np.count_nonzero(missing)) > len(labels) else ""
    return ", ".join(map(repr, labels)) + more


def times(frame, column):
    """A time column as Model.field takes it: datetime64 (naive: UTC) or tz-aware, decimal
    years, text, or Python dates and timestamps. ValueError naming the column for missing times
    (NaT, None, NaN) and for several time zones; TypeError for another dtype."""
    import pandas as pd

    values = frame[column]
    if pd.api.types.is_datetime64_any_dtype(values):
        missing = values.isna().to_numpy()
        if missing.any():
            raise ValueError(f"column {column!r} (time) has no time (NaT) at rows "
                             f"{_rows(frame, missing)}")
        return values
    if pd.api.types.is_numeric_dtype(values) and not pd.api.types.is_bool_dtype(values):
        return numbers(frame, column, "time")
    if pd.api.types.is_object_dtype(values) or pd.api.types.is_string_dtype(values):
        objects = values.to_numpy(dtype=object)
        missing = values.isna().to_numpy()
        if missing.any():
            raise ValueError(f"column {column!r} (time) has no time at rows "
                             f"{_rows(frame, missing)}")
        try:
            return _time.checked_objects(objects)
        except ValueError as e:
            raise type(e)(f"column {column!r} (time): {e}") from None
    raise TypeError(f"column {column!r} (time) must hold datetimes, decimal years or text, not "
                    f"{values.dtype}")


def inputs(frame, lat, lon, elev, time):
    """The frame's points as Model.field's arguments (lat, lon, elev, date), from the columns
    _columns.find_all names."""
    found = _columns.find_all(frame.columns, lat, lon, elev, time)
    return (numbers(frame, found["lat"], "lat"), numbers(frame, found["lon"], "lon"),
            0.0 if found["elev"] is None else numbers(frame, found["elev"], "elev"),
            None if found["time"] is None else times(frame, found["time"]))


def with_columns(frame, out, names):
    """frame with the result's columns (names, in order) added after its own, a column of the
    same name replaced, the index kept."""
    import pandas as pd

    replaced = [n for n in names if n in frame.columns]
    if not frame.columns.is_unique or isinstance(frame.columns, pd.MultiIndex):
        result = frame.drop(columns=replaced) if replaced else frame.copy()
        for name in names:
            result[name] = out[name]
        return result
    # One frame made of the columns as they are (the frame's own copied): pandas then keeps the
    # result's arrays without copying each once more into one block per dtype.
    data = {c: frame[c].copy() for c in frame.columns if c not in replaced}
    data.update((n, out[n]) for n in names)
    result = pd.DataFrame(data, index=frame.index, copy=False)
    result.columns.name = frame.columns.name
    result.attrs = dict(frame.attrs)
    return result


def result_names(model, rates=True):
    """The columns the field of model adds, in order."""
    from . import ELEMENTS, RECORD, SIGMAS

    names = [n for n in ELEMENTS if rates or not n.endswith("_dt")] + list(RECORD)
    if model.full:
        names += list(SIGMAS)
    return names + ["grid_zone", "warnings", "status"]


def field_frame(frame, lat="lat", lon="lon", elev="elev", time="time", model=None, *,
                elev_unit="km", height_ref="ellipsoid", threads=None, rates=True):
    """``frame`` with the field's columns added, the index kept.

    Parameters
    ----------
    frame : pandas.DataFrame
        The points, one per row.
    lat, lon, elev, time : str or None
        The columns of the latitude and longitude (degrees), the elevation (in ``elev_unit``
        above ``height_ref``; none: 0) and the time (none: today). Left at their defaults,
        the usual names are found in any letter case: ``lat``/``latitude``,
        ``lon``/``lng``/``long``/``longitude``, ``elev``/``alt``/``altitude``/``height``/
        ``elevation``, ``time``/``date``/``timestamp``/``datetime``; None leaves the elevation or
        time out.
    model : Model, str or None
        A :class:`Model`, a shipped model's name (``"WMMHR"``), a file's name or path; None:
        IGRF-14 at its full degree.
    elev_unit, height_ref, threads, rates
        As for :meth:`Model.field`.

    Returns
    -------
    pandas.DataFrame
        The frame's columns, then the values of :meth:`Model.field` (``D`` ... ``status``); a
        column of the same name is replaced. The values are those of ``Model.field`` on the
        columns' arrays. The time column takes naive (UTC) and time-zone-aware datetimes
        (each at its instant), decimal years and text as ``Model.field`` does.

    Raises ``KeyError`` when a column is not in the frame (listing the frame's columns),
    ``TypeError`` for a column of the wrong dtype, ``ValueError`` for missing times and for
    timestamps of several time zones, each naming the column.
    """
    model = model_of(model)
    lat_v, lon_v, elev_v, date_v = inputs(frame, lat, lon, elev, time)
    out = zone_categories(model._field(lat_v, lon_v, elev_v, date_v, elev_unit, height_ref,
                                       threads, rates))
    return with_columns(frame, out, result_names(model, rates))


def zone_dtype():
    """The dtype of a frame's grid_zone column: a pandas category of the zones' texts."""
    import pandas as pd
    from . import ZONE_TEXTS

    return pd.CategoricalDtype(ZONE_TEXTS.tolist())


def zone_categories(out):
    """The compiled module's arrays with the zones' codes as a pandas Categorical (grid_zone),
    made without a text a point."""
    import pandas as pd

    codes = out.pop("grid_zone_code")
    out["grid_zone"] = pd.Categorical.from_codes(codes.ravel(), dtype=zone_dtype())
    return out
