# Type stub of the package norvane: the field over NumPy arrays.
import datetime
import os
from typing import Dict, List, Optional, Sequence, Tuple, Union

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

DateLike = Union[
    None, float, str, np.datetime64, datetime.date, npt.ArrayLike
]

def models() -> List[str]:
    """The model files shipped with this installation, as a sorted list of paths."""

class Model:
    """A model file (.MD, or an official .COF or .shc at full degree), opened for evaluation
    over arrays."""

    def __init__(self, path: Union[str, "os.PathLike[str]"]) -> None: ...
    @property
    def path(self) -> str:
        """The model file's absolute path."""
    @property
    def full(self) -> bool:
        """True for an official .COF or .shc file evaluated at its full degree."""
    @property
    def info(self) -> Optional[Dict[str, object]]:
        """A full model's header and span; None for a .MD file."""
    def field(
        self,
        lat: npt.ArrayLike,
        lon: npt.ArrayLike,
        elev_km: npt.ArrayLike = 0.0,
        date: DateLike = None,
        *,
        threads: Optional[int] = None,
        rates: bool = True,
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
        elev_km: float = 0.0,
        date: DateLike = None,
        *,
        threads: Optional[int] = None,
        rates: bool = True,
    ) -> Dict[str, np.ndarray]:
        """The arrays of field() on the grid's nodes, shape (rows, columns), rows north
        to south, with the coordinate vectors lat and lon."""
