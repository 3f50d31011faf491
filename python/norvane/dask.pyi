# Type stub of norvane.dask: the field over a dask.dataframe.
from typing import Any, Dict, Optional

import numpy as np

def columns(model_path: Optional[str] = None) -> Dict[str, np.dtype]:
    """The columns field() adds for the model file, with their dtypes, in order."""

def field(
    frame: Any,
    model_path: str,
    lat: str = "lat",
    lon: str = "lon",
    elev: Optional[str] = "elev",
    date: Optional[str] = "date",
    *,
    threads: Optional[int] = 1,
) -> Any:
    """frame (a dask.dataframe.DataFrame) with the element columns added, lazily."""
