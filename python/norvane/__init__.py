"""The Earth's main magnetic field over NumPy arrays, from Norvane's field model library.

    >>> import norvane
    >>> model = norvane.Model()                   # IGRF-14 at its full degree
    >>> hr = norvane.Model("WMMHR")               # a shipped model by name, file name or path
    >>> r = model.field(45.5, -73.6, date="2025-06-15T12:30:00Z")
    >>> float(r["D"]), float(r["F"])              # declination (deg), total intensity (nT)

``Model.field`` broadcasts its arguments the NumPy way and computes every point on every core,
outside the GIL; ``Model.grid`` computes a longitude/latitude grid. Both return a dict of NumPy
arrays under the names of ``norvane-calc --json`` (see ``Model.field``). ``field_frame`` adds
the elements to a pandas frame, ``Model.field_dataset`` and ``Model.grid_dataset`` give
xarray datasets with CF attributes and the model's provenance, and ``norvane.dask.field``
computes a column of points of a ``dask.dataframe`` partition by partition on a Dask cluster.
The manual's Python page (docs/python.md) shows each.

For a ``.MD`` file the values are those of ``norvane-calc --batch --json`` for the same inputs,
number for number: each point goes through the library's own model call (one state per thread),
and its inputs are read by the command line's rules. An official ``.COF`` or ``.shc`` file is
evaluated at its full degree on WGS84 by the full-degree engine, with its published uncertainty.
"""

import datetime as _datetime
import hashlib as _hashlib
import os as _os

import numpy as _np

from . import _heights, _norvane, _time
from ._heights import ELEV_UNITS, HEIGHT_REFS
from ._paths import MODEL_DIR
from ._time import MixedZonesError
from ._frames import field_frame

#: The project's version (that of norvane-calc and the library), as the package's metadata has it.
__version__ = _norvane.VERSION

__all__ = [
    "__version__", "Model", "models", "model_names", "NAMES", "field_frame", "MODEL_DIR", "ELEV_UNITS",
    "HEIGHT_REFS", "ZONE_TEXTS", "MixedZonesError", "VALUES", "ELEMENTS", "RECORD", "SIGMAS",
    "STATUS_OK", "STATUS_MISSING", "STATUS_UNREADABLE", "STATUS_BAD_DATE", "STATUS_INCOMPLETE",
    "STATUS_INPUT", "COMPASS_UNRELIABLE", "CAUTION", "EXTRAPOLATED", "OUTSIDE_HEIGHT_RANGE",
]

#: The point was computed.
STATUS_OK = 0
#: The library's status 1: the model file is missing (it is looked for on every call).
STATUS_MISSING = 1
#: The library's status 2: the model file could not be read.
STATUS_UNREADABLE = 2
#: The library's status 3: the date (or the epoch in the file's name) is not a date.
STATUS_BAD_DATE = 3
#: The library's status 9: the evaluation could not complete.
STATUS_INCOMPLETE = 9
#: The point's inputs cannot be taken: NaN, a latitude beyond +-90 or a longitude beyond +-180
#: degrees, an elevation at or below -6000 or above 10**6 km, a date that does not read
#: (norvane-calc's status "input").
STATUS_INPUT = _norvane.STATUS_INPUT

#: Warning flag: H below 2000 nT, the compass is unreliable.
COMPASS_UNRELIABLE = _norvane.COMPASS_UNRELIABLE
#: Warning flag: H below 6000 nT.
CAUTION = _norvane.CAUTION
#: Warning flag: the date lies outside the model file's five years.
EXTRAPOLATED = _norvane.EXTRAPOLATED
#: Warning flag: the height lies outside the range the model states (WMM: -1 to 850 km).
OUTSIDE_HEIGHT_RANGE = _norvane.OUTSIDE_HEIGHT_RANGE

#: The elements, float64, under norvane-calc's JSON names: degrees for D, I, GV,
#: grid_declination and the rates of D and I; nT and nT per year for the rest.
ELEMENTS = ("D", "I", "H", "X", "Y", "Z", "F", "dD_dt", "dI_dt", "dH_dt", "dX_dt", "dY_dt",
            "dZ_dt", "dF_dt", "GV", "grid_declination")
#: The seven values of the library's record, float64, under norvane-calc's JSON names (for a
#: full model the field in the same frames, as norvane-calc --coefficients writes it).
RECORD = ("Variation", "B_r", "BTheta", "B_Phi", "Bx", "By", "Bz")
#: The 1-sigma uncertainties of a full model's elements (degrees for D and I, nT for the rest;
#: NaN for a model without a published error model, such as the IGRF).
SIGMAS = ("sigma_D", "sigma_I", "sigma_H", "sigma_X", "sigma_Y", "sigma_Z", "sigma_F")
#: Every float64 output of a .MD model (a full model adds SIGMAS).
VALUES = ELEMENTS + RECORD

_MD_SUFFIX = ".md"
_FULL_SUFFIXES = (".cof", ".shc")
_MODEL_SUFFIXES = (_MD_SUFFIX,) + _FULL_SUFFIXES


def models():
    """The model files shipped with this installation, as a sorted list of paths.

    Each can be passed to :class:`Model`, by its path or by its file name alone.
    """
    try:
        names = _os.listdir(MODEL_DIR)
    except OSError:
        return []
    return sorted(_os.path.join(MODEL_DIR, n) for n in names
                  if n.lower().endswith(_MODEL_SUFFIXES)
                  and _os.path.isfile(_os.path.join(MODEL_DIR, n)))


#: The shipped official models' names, which Model takes in any letter case; Model() is IGRF.
NAMES = ("IGRF", "WMM", "WMMHR")


def _this_year():
    return _datetime.datetime.now(_datetime.timezone.utc).year


def _chosen(name=None, year=None, tables=False):
    """The file of a model's name as the model interface chooses it (norvane-calc's --model,
    --year, --tables): IGRF-14 at full degree without a name, the WMM whose span holds this
    year, WMMHR2025; with tables the library's NAMEyyyy.MD. ValueError with the reason."""
    path, _ = _norvane.choose_model(name, int(year or 0), bool(tables), _this_year(),
                                    _os.path.join(MODEL_DIR, ""))
    return _os.fsdecode(path)


def model_names():
    """The shipped official models by name, at their full degree, and their files:
    ``{"IGRF": "IGRF14.shc", "WMM": the WMM of this year, "WMMHR": "WMMHR2025.COF"}`` (those
    this installation has)."""
    files = {n: _chosen(n) for n in NAMES}
    return {n: _os.path.basename(f) for n, f in files.items() if _os.path.isfile(f)}


def _is_name(path):
    """True for a text that names no file here: no directory, no ending, no such file."""
    return (isinstance(path, str) and _os.path.dirname(path) == ""
            and _os.path.splitext(path)[1] == "" and not _os.path.exists(path))


def _resolve(path):
    """The model file's absolute path, and whether it was named as a shipped file (by its file
    name alone, found in MODEL_DIR)."""
    path = _os.fspath(path)
    if not isinstance(path, str):
        path = _os.fsdecode(path)
    if not _os.path.exists(path) and _os.path.dirname(path) == "":
        shipped = _os.path.join(MODEL_DIR, path)
        if _os.path.exists(shipped):
            return shipped, True
    return _os.path.abspath(path), False


def _file_sha256(path):
    digest = _hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def _unpickle(name, sha256):
    """A pickled Model opened again: the file by the name or path it was pickled with, refused
    unless its SHA-256 is the one it had."""
    model = Model(name)
    found = _file_sha256(model.path)
    if found != sha256:
        raise ValueError(f"{model.path}: this file's SHA-256 is {found}, not the pickled "
                         f"model's {sha256}: another version of the model file")
    return model


#: The grid zones' texts by their codes (0: none, a point that failed).
ZONE_TEXTS = _np.array(_norvane.ZONE_TEXTS, dtype=f"U{_norvane.ZONE_WIDTH}")


def _zone_texts(out):
    """The compiled module's arrays with the zones' codes as their texts (grid_zone)."""
    return {("grid_zone" if k == "grid_zone_code" else k):
            (ZONE_TEXTS[v] if k == "grid_zone_code" else v) for k, v in out.items()}


def _elevation(elev, elev_km):
    if elev_km is None:
        return elev
    if elev is not None:
        raise TypeError("give the elevation once: elev (in elev_unit) or elev_km")
    return elev_km


def _float_array(name, value):
    try:
        return _np.asarray(value, dtype=_np.float64)
    except (TypeError, ValueError) as e:
        raise TypeError(f"{name} must be numbers (or arrays of numbers): {e}") from None


def _threads(threads):
    if threads is None:
        return None
    if isinstance(threads, bool) or not isinstance(threads, (int, _np.integer)):
        raise TypeError("threads must be None (every core) or a whole number")
    if threads < 1:
        raise ValueError(f"threads must be None (every core) or at least 1, not {threads}")
    return int(threads)


class Model:
    """A model file, opened for evaluation over arrays.

    ``Model()`` is IGRF-14 at its full degree (``IGRF14.shc``). ``Model(name)`` opens a
    shipped official model by name at its full degree (:func:`model_names`: ``"IGRF"``,
    ``"WMM"`` (the WMM whose span holds ``year``, or this year), ``"WMMHR"``, in any letter
    case), as ``norvane-calc --model NAME [--year Y]`` chooses it; with ``tables=True`` the
    library's own ``.MD`` tables of that name and year instead (``Model("IGRF", year=2025,
    tables=True)`` is ``IGRF2025.MD``, as ``--tables``). ``Model(path)`` opens any coefficient
    file; the shipped files are listed by :func:`models` and can be given by file name alone,
    ``Model("WMM2025.MD")``. One class serves both engines, which the model's file decides.

    - A ``.MD`` file: every point is computed by the library's own model call, on a state of
      each thread's own, so each record is the one ``ZELKORC`` returns. The model's epoch is the
      year in the file's name (the four characters before its last three); dates are calendar
      days.
    - An official ``.COF`` (WMM, WMMHR) or ``.shc`` (IGRF) file: evaluated at the file's full
      degree in double precision on WGS84 by the full-degree engine, at the exact decimal year
      (a calendar date at 00:00, a ``datetime64`` at its instant), with the model's published
      1-sigma uncertainty (:data:`SIGMAS`): the values of ``norvane-calc --coefficients``.

    Each call of :meth:`field` or :meth:`grid` computes every point from one version of the
    file: the one there when the call starts. A file replaced or rewritten since the last call
    (another inode, size or change time) is read anew for the next call.

    A Model pickles (for Dask and multiprocessing tasks) as its file's name or path and the
    file's SHA-256: a shipped file by its file name, found again in the installation that
    unpickles it, any other by its absolute path. Unpickling raises ``ValueError`` when the file
    found there has another SHA-256.

    Raises ``FileNotFoundError`` when there is no such file and ``ValueError`` when it cannot be
    read as a model file (a full model's message names the file and line), a ``.MD`` file's
    name gives no epoch year, or a name is unknown (the message lists the known ones) or its
    year is refused; ``TypeError`` for a year beside a file.
    """

    def __init__(self, path=None, *, year=None, tables=False):
        if path is None or _is_name(path):
            path = _chosen(path, year, tables)
        elif year is not None:
            raise TypeError("year goes with a model's name (IGRF, WMM, WMMHR), not a file")
        elif tables and not _os.fsdecode(_os.fspath(path)).lower().endswith(_MD_SUFFIX):
            raise ValueError(f"{path}: tables=True takes the library's .MD tables, not an "
                             "official file at its full degree")
        self._path, shipped = _resolve(path)
        self._name = _os.path.basename(self._path) if shipped else self._path
        suffix = _os.path.splitext(self._path)[1].lower()
        if suffix not in _MODEL_SUFFIXES:
            raise ValueError(f"{self._path}: not a model file this build reads (.MD, .COF, .shc)")
        self._full = suffix in _FULL_SUFFIXES
        if self._full:
            if not _os.path.isfile(self._path):
                raise FileNotFoundError(f"{self._path}: no such model file")
            self._model = _norvane.Model(_os.fsencode(self._path))
            return
        try:
            self._model = _norvane.Model(_os.fsencode(self._path))
        except ValueError as e:
            raise ValueError(f"{self._path}: {e}") from None
        status = self._model.probe()
        if status == STATUS_MISSING:
            raise FileNotFoundError(f"{self._path}: no such model file")
        if status == STATUS_UNREADABLE:
            raise ValueError(f"{self._path}: not a readable model file (52 lines of 13 numbers "
                             "of 8 characters are expected)")
        if status == STATUS_BAD_DATE:
            raise ValueError(f"{self._path}: the file's name gives no epoch year (the four "
                             "characters before its last three, as in IGRF2025.MD)")

    @property
    def path(self):
        """The model file's absolute path."""
        return self._path

    @property
    def full(self):
        """True for an official .COF or .shc file evaluated at its full degree."""
        return self._full

    @property
    def info(self):
        """A full model's header and span: name, epoch, degree, valid_from, valid_to (decimal
        years), sha256 (of the file), has_uncertainty; None for a .MD file."""
        if not self._full:
            return None
        identity = self._model.identity()
        del identity["engine"]
        return identity

    def __reduce__(self):
        # Pickled as the file and its digest, so that Dask and multiprocessing tasks can take a
        # Model: a shipped file by its name (found in the unpickling installation), any other
        # by its absolute path. Unpickling refuses a file with another digest.
        return (_unpickle, (self._name, _file_sha256(self._path)))

    @property
    def name(self):
        """The model's name: a full model's header name (``"IGRF 14"``, ``"WMMHR-2025"``), a
        .MD file's name without its ending (``"IGRF2025"``)."""
        return self._model.identity()["name"]

    @property
    def epoch(self):
        """The model's epoch as a decimal year (a .shc file's last; a .MD file's: the year in
        its name)."""
        return float(self._model.identity()["epoch"])

    @property
    def degree(self):
        """The degree the model is evaluated at (12 for the library's .MD tables)."""
        return int(self._model.identity()["degree"])

    @property
    def sha256(self):
        """The SHA-256 of the model file, as hexadecimal text."""
        return self._model.identity()["sha256"]

    def provenance(self):
        """What identifies the model in an output, as the model interface gives it: model
        (name), model_file, model_epoch, model_degree, model_sha256, and model_engine
        (``"full-degree"`` or ``"library tables"``)."""
        identity = self._model.identity()
        return {"model": identity["name"], "model_file": _os.path.basename(self._path),
                "model_epoch": float(identity["epoch"]), "model_degree": int(identity["degree"]),
                "model_sha256": identity["sha256"],
                "model_engine": "full-degree" if self._full else "library tables"}

    def __repr__(self):
        return f"norvane.Model({self._path!r})"

    def field(self, lat, lon, elev=None, date=None, *, elev_unit="km", height_ref="ellipsoid",
              threads=None, rates=True, elev_km=None):
        """The field at points: every element, its annual change and the grid angles.

        Parameters
        ----------
        lat, lon : array_like
            Geodetic latitude and longitude in degrees (north and east positive), -90..90 and
            -180..180.
        elev : array_like, default 0
            Height in ``elev_unit`` above ``height_ref``.
        date : array_like, default today
            Decimal years, ``numpy.datetime64`` (UTC), ``datetime.date``/``datetime.datetime``
            and pandas timestamps and columns, naive (UTC) or time-zone-aware, or text: ISO
            dates ``"2025-06-15"``, ISO times with or without a zone
            (``"2025-06-15T12:30:00Z"``, ``"2025-06-15 14:30+02:00"``), decimal years
            ``"2022.5"`` or dates in the regional order, as norvane-calc reads them. A ``.MD``
            model takes the calendar day in UTC (``2022.5`` is the day that contains that
            instant, 2 July 2022; a time the UTC day of its instant); a full model the exact
            decimal year (a calendar date at 00:00 UTC, a time at its instant). A date or time
            that does not read gives its point :data:`STATUS_INPUT`.
        elev_unit : {"km", "m", "ft"}
            The unit of ``elev``, as norvane-calc's ``--elev-unit``.
        height_ref : {"ellipsoid", "msl"}
            Heights above the WGS84 ellipsoid, or above mean sea level (the EGM96 geoid, read
            through PROJ from proj-data), as norvane-calc's ``--height-ref``.
        elev_km : array_like, optional
            The height in km above the ellipsoid, instead of ``elev`` (the earlier name).
        threads : int or None
            Threads over the points; ``None`` means every core.
        rates : bool
            False leaves out the annual changes ``dD_dt`` ... ``dF_dt``; for a ``.MD`` model also
            the second model call a year on, which halves the time (a full model's rates come
            with its field). Every other value is the same.

        The four arguments broadcast the NumPy way to one shape. The GIL is released while the
        points are computed; memory is the output arrays and a small working set per thread.

        Returns
        -------
        dict of numpy.ndarray, all of the broadcast shape
            float64 ``D``, ``I``, ``H``, ``X``, ``Y``, ``Z``, ``F``, ``dD_dt`` ... ``dF_dt``,
            ``GV`` (NaN below 55 degrees of latitude), ``grid_declination``, the record's
            ``Variation``, ``B_r``, ``BTheta``, ``B_Phi``, ``Bx``, ``By``, ``Bz``, for a full
            model ``sigma_D`` ... ``sigma_F`` (NaN without an error model); ``grid_zone``
            (text, "UTM 18N", "UPS S"); ``warnings`` (uint8 flags :data:`COMPASS_UNRELIABLE`,
            :data:`CAUTION`, :data:`EXTRAPOLATED`, :data:`OUTSIDE_HEIGHT_RANGE`); ``status``
            (int8: :data:`STATUS_OK`, the library's 1, 2, 3, 9, or :data:`STATUS_INPUT`; a full
            model gives 0, :data:`STATUS_INPUT`, or :data:`STATUS_INCOMPLETE` where its values lie
            beyond the range of float64). A point that fails has NaN values,
            no warnings and an empty zone; rates that are undefined (where H is 0) are NaN.

        Raises ``ValueError`` when the arguments do not broadcast, for an unknown
        ``elev_unit`` or ``height_ref`` and for timestamps of several time zones
        (:class:`MixedZonesError`), ``TypeError`` when they are not numbers or dates.
        """
        return _zone_texts(self._field(lat, lon, elev, date, elev_unit, height_ref, threads,
                                       rates, elev_km))

    def _field(self, lat, lon, elev, date, elev_unit="km", height_ref="ellipsoid", threads=None,
               rates=True, elev_km=None):
        """field's arrays with the grid zones as their codes (grid_zone_code, ZONE_TEXTS)."""
        elev = _elevation(elev, elev_km)
        lat = _float_array("lat", lat)
        lon = _float_array("lon", lon)
        elev = _float_array("elev", 0.0 if elev is None else elev)
        _heights.check(elev_unit, height_ref)
        dates, kind = _time.date_array(date, self._full)
        try:
            shape = _np.broadcast_shapes(lat.shape, lon.shape, elev.shape, dates.shape)
        except ValueError:
            raise ValueError(
                f"lat {lat.shape}, lon {lon.shape}, elev {elev.shape} and date "
                f"{dates.shape} do not broadcast to one shape") from None
        elev = _heights.to_km(elev, lat, lon, elev_unit, height_ref)
        arrays = [_np.broadcast_to(a, shape) for a in (lat, lon, elev, dates)]
        return self._model.field(*arrays, kind, _threads(threads), bool(rates))

    def bearings(self, bearing, lat, lon, elev_km=0.0, date=None, *, frame="true",
                 grid_crs=None, threads=None):
        """A bearing in the three frames at points: true, magnetic and grid north, as
        ``norvane-calc --bearing`` gives it.

        Parameters
        ----------
        bearing : array_like
            Degrees clockwise from the north of ``frame``, 0 to 360.
        lat, lon, elev_km, date, threads
            As for :meth:`field`; all five broadcast to one shape.
        frame : {"true", "magnetic", "grid"}
            The north ``bearing`` is measured from.
        grid_crs : str or None
            Grid north of this projected CRS (``"EPSG:3413"``), by PROJ's meridian convergence;
            ``None`` takes the UTM/UPS zone's, as ``grid_declination`` does.

        true = magnetic + D and grid = true - the convergence.

        Returns
        -------
        dict of numpy.ndarray, all of the broadcast shape
            float64 ``bearing_true``, ``bearing_magnetic``, ``bearing_grid`` (degrees in
            [0, 360)) and ``sigma_bearing_magnetic``: the 1-sigma of the magnetic bearing
            against the other two, the model's ``sigma_D`` (a full model with an error model
            only; NaN elsewhere, and where H is below 2000 nT, where a magnetic bearing has no
            meaning); with the points' ``D``, ``H``, ``warnings`` and ``status`` of
            :meth:`field`. A point that fails, or whose grid bearing PROJ cannot give, has NaN.

        Raises ``ValueError`` for a bearing outside 0 to 360, an unknown frame or a grid_crs
        that is not a projected CRS given as EPSG:CODE.
        """
        b = _float_array("bearing", bearing)
        if _np.any(~((b >= 0) & (b <= 360))):
            raise ValueError("bearing must be degrees from 0 to 360")
        if frame not in ("true", "magnetic", "grid"):
            raise ValueError(f"frame must be 'true', 'magnetic' or 'grid', not {frame!r}")
        if grid_crs is not None:
            code = str(grid_crs)
            if not (code[:5].upper() == "EPSG:" and code[5:].isdigit() and 0 < len(code) - 5 <= 6
                    and code[5:].isascii()):
                raise ValueError(f"grid_crs must name a projected CRS as EPSG:CODE, not {code!r}")
            grid_crs = "EPSG:" + code[5:]
        lat = _float_array("lat", lat)
        lon = _float_array("lon", lon)
        try:
            shape = _np.broadcast_shapes(b.shape, lat.shape, lon.shape)
        except ValueError:
            raise ValueError(f"bearing {b.shape}, lat {lat.shape} and lon {lon.shape} do not "
                             "broadcast to one shape") from None
        f = self.field(_np.broadcast_to(lat, shape), _np.broadcast_to(lon, shape), elev_km, date,
                       threads=threads, rates=False)
        shape = f["D"].shape
        flat = [_np.ascontiguousarray(_np.broadcast_to(a, shape), dtype=_np.float64).ravel()
                for a in (b, lat, lon)]
        d = f["D"].ravel()
        sigma = f["sigma_D"].ravel() if "sigma_D" in f else _np.full(d.shape, _np.nan)
        out = _norvane.bearings(flat[0], frame, d, d - f["grid_declination"].ravel(), sigma,
                                f["H"].ravel(), flat[1], flat[2], grid_crs)
        result = {k: v.reshape(shape) for k, v in out.items()}
        for k in ("D", "H", "warnings", "status"):
            result[k] = f[k]
        return result

    def grid(self, region=(-180.0, 180.0, -90.0, 90.0), step=1.0, elev=None, date=None, *,
             elev_unit="km", height_ref="ellipsoid", threads=None, rates=True, elev_km=None):
        """The field on the nodes of a longitude/latitude grid, as ``norvane-calc --grid`` lays it.

        Parameters
        ----------
        region : (W, E, S, N)
            Degrees; W above E crosses the 180th meridian.
        step : float
            Nodes lie at whole multiples of step from W to E and from S to N, ends included.
        elev, date, elev_unit, height_ref, threads, rates, elev_km
            One elevation and one date, the rest as for :meth:`field`. Above mean sea level
            each node is computed at its own height above the ellipsoid.

        Returns
        -------
        dict of numpy.ndarray
            The arrays of :meth:`field`, of shape (rows, columns), rows north to south; ``lat``
            (rows) and ``lon`` (columns, running on eastward past 180 across the 180th
            meridian; each node is computed at its longitude brought into -180..180).

        Raises ``ValueError`` for a region or step the grid cannot take.
        """
        try:
            west, east, south, north = (float(v) for v in region)
        except (TypeError, ValueError):
            raise ValueError("region must be four numbers (W, E, S, N)") from None
        elev = _elevation(elev, elev_km)
        elev = float(0.0 if elev is None else elev)
        metres, msl = _heights.check(elev_unit, height_ref)
        dates, kind = _time.date_array(date, self._full)
        if dates.ndim != 0:
            raise ValueError("a grid takes one date")
        if not msl:
            km = elev if metres == 1000.0 else elev * metres / 1000.0
            return _zone_texts(self._model.grid(west, east, south, north, float(step), km,
                                                dates, kind, _threads(threads), bool(rates)))
        # Each node at its own height above the ellipsoid: the nodes' points, as the grid lays
        # them out, computed as points.
        nodes = self._model.grid(west, east, south, north, float(step), 0.0, dates, kind, 1,
                                 False)
        lat, lon = _np.meshgrid(nodes["lat"], nodes["lon"], indexing="ij")
        lon = _np.where(lon > 180.0, lon - 360.0, lon)
        out = self.field(lat, lon, elev, date, elev_unit=elev_unit, height_ref=height_ref,
                         threads=threads, rates=rates)
        out["lat"], out["lon"] = nodes["lat"], nodes["lon"]
        return out

    def field_dataset(self, lat, lon, elev=None, date=None, *, elev_unit="km",
                      height_ref="ellipsoid", threads=None, rates=True):
        """The values of :meth:`field` as an ``xarray.Dataset``.

        ``xarray.DataArray`` inputs are broadcast by xarray and keep their dimension names and
        coordinates (one value beside them broadcasts too); NumPy inputs give the dimension
        ``point`` (1-D) or ``dim_0``, ``dim_1`` ..., with the inputs as coordinates ``lat``,
        ``lon``, ``elev``, ``time``. Each value is a variable with its CF ``units`` and
        ``long_name``; ``status`` and ``warnings`` carry CF flags. The attributes hold the
        model's provenance (:meth:`provenance`: name, file, epoch, degree, SHA-256, engine), the
        date (one date only), the elevation's unit and reference, ``Conventions`` and
        ``source``; ``to_netcdf`` writes a file any CF reader opens.
        """
        from . import _datasets

        return _datasets.field_dataset(self, lat, lon, elev, date, elev_unit, height_ref,
                                       threads, rates)

    def grid_dataset(self, region=(-180.0, 180.0, -90.0, 90.0), step=1.0, elev=None, date=None,
                     *, elev_unit="km", height_ref="ellipsoid", threads=None, rates=True):
        """The values of :meth:`grid` as an ``xarray.Dataset`` of dimensions ``lat`` (north to
        south) and ``lon``, their coordinates with CF attributes, each value a variable and the
        attributes of :meth:`field_dataset` (with the grid's ``elevation``)."""
        from . import _datasets

        return _datasets.grid_dataset(self, region, step, elev, date, elev_unit, height_ref,
                                      threads, rates)
