"""The field over a ``dask.dataframe``, partition by partition on the workers of a Dask cluster.

    >>> from dask.distributed import Client
    >>> import dask.dataframe as dd, norvane.dask
    >>> client = Client("tcp://scheduler:8786")
    >>> points = dd.read_csv("points-*.csv")            # columns lat, lon, elev, time
    >>> result = norvane.dask.field(points, "WMMHR")
    >>> result.to_parquet("elements/")

Each worker opens the model itself: a shipped model's name (``"WMMHR"``) or file name
(``"WMM2025.MD"``) is found in the worker's own installation, a path must exist on every worker;
a :class:`norvane.Model` is sent as its file's name or path and SHA-256.
"""

import functools as _functools
import os as _os

import numpy as _np

import norvane as _norvane
from norvane import _columns, _frames

__all__ = ["field", "columns"]


def _is_full(model):
    """Whether model (a Model, a name, a file or None) is evaluated at its full degree, told
    without opening it: its file may exist on the workers only."""
    if isinstance(model, _norvane.Model):
        return model.full
    if model is None:
        return True
    text = _os.fspath(model)
    if isinstance(text, bytes):
        text = _os.fsdecode(text)
    if _os.path.dirname(text) == "" and text.upper() in ("IGRF", "WMM", "WMMHR"):
        return True
    return text.lower().endswith((".cof", ".shc"))


def columns(model=None):
    """The columns :func:`field` adds for the model (a :class:`norvane.Model`, a shipped
    model's name, a file's name or path; None: the default model, IGRF-14 at its full degree),
    with their dtypes, in order: a full-degree model adds the uncertainties; grid_zone is a
    pandas category of the zones' texts."""
    names = _norvane.VALUES + (_norvane.SIGMAS if _is_full(model) else ())
    cols = {name: _np.dtype(_np.float64) for name in names}
    cols["grid_zone"] = _frames.zone_dtype()
    cols["warnings"] = _np.dtype(_np.uint8)
    cols["status"] = _np.dtype(_np.int8)
    return cols


@_functools.lru_cache(maxsize=8)
def _opened(model):
    return _norvane.Model(model)


def _partition(frame, model, found, elev_unit, height_ref, threads):
    wanted = columns(model)
    if len(frame) == 0:
        out = _empty(wanted)
    else:
        opened = model if isinstance(model, _norvane.Model) else _opened(model)
        lat, lon, elev, date = _frames.inputs(frame, found["lat"], found["lon"], found["elev"],
                                              found["time"])
        out = _frames.zone_categories(opened._field(lat, lon, elev, date, elev_unit,
                                                    height_ref, threads))
    return _frames.with_columns(frame, out, list(wanted))


def _empty(wanted):
    import pandas as pd

    return {n: pd.Series([], dtype=t).array if n == "grid_zone" else _np.empty(0, dtype=t)
            for n, t in wanted.items()}


def field(frame, model=None, lat="lat", lon="lon", elev="elev", time="time", *, date=None,
          elev_unit="km", height_ref="ellipsoid", threads=1):
    """``frame`` with the columns of :meth:`norvane.Model.field` added, computed lazily.

    Parameters
    ----------
    frame : dask.dataframe.DataFrame
        The points, one per row.
    model : Model, str or None
        The model, opened on each worker: a :class:`norvane.Model`, a shipped model's name
        (``"WMMHR"``) or file name, a path every worker can read; None: IGRF-14 at its full
        degree.
    lat, lon, elev, time : str or None
        The columns of the latitude and longitude (degrees), the elevation (in ``elev_unit``
        above ``height_ref``; None: 0) and the time (None: today), found by the usual names
        as :func:`norvane.field_frame` finds them.
    date : str, optional
        The time column under its earlier name (instead of ``time``).
    elev_unit, height_ref
        As for :meth:`norvane.Model.field`.
    threads : int or None
        Threads per partition (default 1: a Dask worker already runs a partition on each of
        its threads; None: every core).

    Returns
    -------
    dask.dataframe.DataFrame
        The frame's columns and, after them, those of :func:`columns` for the model; a column
        of the same name is replaced. Its ``meta`` has the same columns and dtypes. Nothing is
        computed until the result is.

    Raises ``KeyError`` before anything runs when a column is not in the frame (listing the
    frame's columns), ``ValueError`` for an unknown ``elev_unit`` or ``height_ref``.
    """
    if date is not None:
        time = date
    _norvane._heights.check(elev_unit, height_ref)
    found = _columns.find_all(frame.columns, lat, lon, elev, time)
    wanted = columns(model)
    meta = _frames.with_columns(frame._meta, _empty(wanted), list(wanted))
    return frame.map_partitions(_partition, model, found, elev_unit, height_ref, threads,
                                meta=meta)
