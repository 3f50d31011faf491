# Type stub of norvane.dask: the field over a dask.dataframe.
from typing import Any, Dict, Optional

import numpy as np

def columns(model: Any = None) -> Dict[str, np.dtype]:
    """The columns field() adds for the model, with their dtypes, in order."""

def field(
    frame: Any,
    model: Any = None,
    lat: Optional[str] = "lat",
    lon: Optional[str] = "lon",
    elev: Optional[str] = "elev",
    time: Optional[str] = "time",
    *,
    date: Optional[str] = None,
    elev_unit: str = "km",
    height_ref: str = "ellipsoid",
    threads: Optional[int] = 1,
) -> Any:
    """frame (a dask.dataframe.DataFrame) with the element columns added, lazily."""
