# Type stub of the package norvane: the field over NumPy arrays.
import datetime
import os
from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str
MODEL_DIR: str
STATUS_OK: int
STATUS_MISSING: int
STATUS_UNREADABLE: int
STATUS_BAD_DATE: int
STATUS_INCOMPLETE: int
STATUS_INPUT: int
COMPASS_UNRELIABLE: int
CAUTION: int
EXTRAPOLATED: int
OUTSIDE_HEIGHT_RANGE: int
ELEMENTS: Tuple[str, ...]
RECORD: Tuple[str, ...]
SIGMAS: Tuple[str, ...]
VALUES: Tuple[str, ...]
ELEV_UNITS: Dict[str, float]
HEIGHT_REFS: Tuple[str, ...]
ZONE_TEXTS: np.ndarray
NAMES: Tuple[str, ...]

class MixedZonesError(ValueError):
    """Timestamps of several time zones, or with and without one, in one input."""

DateLike = Union[
    None, float, str, np.datetime64, datetime.date, npt.ArrayLike
]

def models() -> List[str]:
    """The model files shipped with this installation, as a sorted list of paths."""

def model_names() -> Dict[str, str]:
    """The shipped official models by name (IGRF, WMM, WMMHR) and their files."""

def field_frame(
    frame: Any,
    lat: Optional[str] = "lat",
    lon: Optional[str] = "lon",
    elev: Optional[str] = "elev",
    time: Optional[str] = "time",
    model: Union[None, str, "Model"] = None,
    *,
    elev_unit: str = "km",
    height_ref: str = "ellipsoid",
    threads: Optional[int] = None,
    rates: bool = True,
) -> Any:
    """The pandas frame with the field's columns added (D ... status), its index kept."""

class Model:
    """A model file (.MD, or an official .COF or .shc at full degree), opened for evaluation
    over arrays."""

    def __init__(
        self,
        path: Union[None, str, "os.PathLike[str]"] = None,
        *,
        year: Optional[int] = None,
        tables: bool = False,
    ) -> None: ...
    @property
    def path(self) -> str:
        """The model file's absolute path."""
    @property
    def full(self) -> bool:
        """True for an official .COF or .shc file evaluated at its full degree."""
    @property
    def info(self) -> Optional[Dict[str, object]]:
        """A full model's header and span; None for a .MD file."""
    @property
    def name(self) -> str:
        """The model's name (a full model's header name, a .MD file's name)."""
    @property
    def epoch(self) -> float:
        """The model's epoch as a decimal year."""
    @property
    def degree(self) -> int:
        """The degree the model is evaluated at."""
    @property
    def sha256(self) -> str:
        """The SHA-256 of the model file."""
    def provenance(self) -> Dict[str, object]:
        """model, model_file, model_epoch, model_degree, model_sha256, model_engine."""
    def field(
        self,
        lat: npt.ArrayLike,
        lon: npt.ArrayLike,
        elev: Optional[npt.ArrayLike] = None,
        date: DateLike = None,
        *,
        elev_unit: str = "km",
        height_ref: str = "ellipsoid",
        threads: Optional[int] = None,
        rates: bool = True,
        elev_km: Optional[npt.ArrayLike] = None,
    ) -> Dict[str, np.ndarray]:
        """The field at points, broadcast the NumPy way: a dict of arrays under
        norvane-calc's JSON names (D, I, H, X, Y, Z, F, dD_dt ... dF_dt, GV,
        grid_declination, the record's seven, grid_zone, warnings, status)."""
    def bearings(
        self,
        bearing: npt.ArrayLike,
        lat: npt.ArrayLike,
        lon: npt.ArrayLike,
        elev_km: npt.ArrayLike = 0.0,
        date: DateLike = None,
        *,
        frame: str = "true",
        grid_crs: Optional[str] = None,
        threads: Optional[int] = None,
    ) -> Dict[str, np.ndarray]:
        """A bearing in the three frames at points: bearing_true, bearing_magnetic,
        bearing_grid and sigma_bearing_magnetic (degrees), with D, H, warnings and status."""
    def grid(
        self,
        region: Sequence[float] = (-180.0, 180.0, -90.0, 90.0),
        step: float = 1.0,
        elev: Optional[float] = None,
        date: DateLike = None,
        *,
        elev_unit: str = "km",
        height_ref: str = "ellipsoid",
        threads: Optional[int] = None,
        rates: bool = True,
        elev_km: Optional[float] = None,
    ) -> Dict[str, np.ndarray]:
        """The arrays of field() on the grid's nodes, shape (rows, columns), rows north
        to south, with the coordinate vectors lat and lon."""
    def field_dataset(
        self,
        lat: Any,
        lon: Any,
        elev: Any = None,
        date: Any = None,
        *,
        elev_unit: str = "km",
        height_ref: str = "ellipsoid",
        threads: Optional[int] = None,
        rates: bool = True,
    ) -> Any:
        """The values of field() as an xarray.Dataset with CF attributes and the model's
        provenance."""
    def grid_dataset(
        self,
        region: Sequence[float] = (-180.0, 180.0, -90.0, 90.0),
        step: float = 1.0,
        elev: Optional[float] = None,
        date: DateLike = None,
        *,
        elev_unit: str = "km",
        height_ref: str = "ellipsoid",
        threads: Optional[int] = None,
        rates: bool = True,
    ) -> Any:
        """The values of grid() as an xarray.Dataset of dimensions lat and lon."""
