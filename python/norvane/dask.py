"""The field over a ``dask.dataframe``, partition by partition on the workers of a Dask cluster.

    >>> from dask.distributed import Client
    >>> import dask.dataframe as dd, norvane.dask
    >>> client = Client("tcp://scheduler:8786")
    >>> points = dd.read_csv("points-*.csv")            # columns lat, lon, elev, date
    >>> result = norvane.dask.field(points, "WMM2025.MD")
    >>> result.to_parquet("elements/")

Each worker opens the model file itself: a shipped file name (``"WMM2025.MD"``) is found in the
worker's own installation, a path must exist on every worker.
"""

import functools as _functools

import numpy as _np

import norvane as _norvane

__all__ = ["field", "columns"]


def columns(model_path=None):
    """The columns :func:`field` adds for the model file (by its ending: a ``.COF`` or ``.shc``
    file adds the uncertainties; ``None``: a ``.MD`` file), with their dtypes, in order."""
    full = model_path is not None and str(model_path).lower().endswith((".cof", ".shc"))
    names = _norvane.VALUES + (_norvane.SIGMAS if full else ())
    cols = {name: _np.dtype(_np.float64) for name in names}
    cols["grid_zone"] = _np.dtype(object)
    cols["warnings"] = _np.dtype(_np.uint8)
    cols["status"] = _np.dtype(_np.int8)
    return cols


@_functools.lru_cache(maxsize=8)
def _model(model_path):
    return _norvane.Model(model_path)


def _partition(frame, model_path, lat, lon, elev, date, threads):
    wanted = columns(model_path)
    if len(frame) == 0:
        out = {n: _np.empty(0, dtype=t) for n, t in wanted.items()}
    else:
        model = _model(model_path)
        elev_values = 0.0 if elev is None else frame[elev].to_numpy()
        date_values = None if date is None else frame[date].to_numpy()
        out = model.field(frame[lat].to_numpy(), frame[lon].to_numpy(), elev_values,
                          date_values, threads=threads)
    frame = frame.copy()
    for name, dtype in wanted.items():
        values = out[name]
        frame[name] = values.astype(dtype) if dtype == object else values
    return frame


def field(frame, model_path, lat="lat", lon="lon", elev="elev", date="date", *, threads=1):
    """``frame`` with the columns of :meth:`norvane.Model.field` added, computed lazily.

    Parameters
    ----------
    frame : dask.dataframe.DataFrame
        The points, one per row.
    model_path : str
        The model file, opened on each worker (a shipped file's name, or a path every worker
        can read).
    lat, lon, elev, date : str or None
        The columns that hold the latitude and longitude (degrees), the elevation (km; None:
        0) and the date (decimal years, datetime64 or text; None: today).
    threads : int or None
        Threads per partition (default 1: a Dask worker already runs a partition on each of
        its threads; None: every core).

    Returns
    -------
    dask.dataframe.DataFrame
        The frame's columns and, after them, those of :func:`columns` for the model; a column
        of the same name is replaced. Nothing is computed until the result is.
    """
    if lat is None or lon is None:
        raise ValueError("the lat and lon columns must be named")
    for role, name in (("lat", lat), ("lon", lon), ("elev", elev), ("date", date)):
        if name is not None and name not in frame.columns:
            raise KeyError(f"{role} column {name!r} is not in the frame")
    meta = frame._meta.copy()
    for name, dtype in columns(model_path).items():
        meta[name] = _np.empty(0, dtype=dtype)
    return frame.map_partitions(_partition, model_path, lat, lon, elev, date, threads,
                                meta=meta)
