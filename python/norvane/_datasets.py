"""The field as an xarray Dataset: each value a variable with its CF units and long name, the
inputs' dimensions and coordinates, the model's provenance as the dataset's attributes."""

import datetime as _datetime

import numpy as _np

# Each output's CF units and long name.
_DEG, _NT, _DEG_YR, _NT_YR = "degree", "nT", "degree year-1", "nT year-1"
VARIABLES = {
    "D": (_DEG, "declination"),
    "I": (_DEG, "inclination"),
    "H": (_NT, "horizontal intensity"),
    "X": (_NT, "north component"),
    "Y": (_NT, "east component"),
    "Z": (_NT, "vertical component (down)"),
    "F": (_NT, "total intensity"),
    "dD_dt": (_DEG_YR, "annual change of declination"),
    "dI_dt": (_DEG_YR, "annual change of inclination"),
    "dH_dt": (_NT_YR, "annual change of horizontal intensity"),
    "dX_dt": (_NT_YR, "annual change of north component"),
    "dY_dt": (_NT_YR, "annual change of east component"),
    "dZ_dt": (_NT_YR, "annual change of vertical component (down)"),
    "dF_dt": (_NT_YR, "annual change of total intensity"),
    "GV": (_DEG, "grid variation"),
    "grid_declination": (_DEG, "grid declination (UTM or UPS grid north)"),
    "Variation": (_DEG, "declination as the record gives it"),
    "B_r": (_NT, "radial field (up)"),
    "BTheta": (_NT, "field along colatitude (south)"),
    "B_Phi": (_NT, "field along longitude (east)"),
    "Bx": (_NT, "north component of the record"),
    "By": (_NT, "east component of the record"),
    "Bz": (_NT, "vertical component of the record (down)"),
    "sigma_D": (_DEG, "1-sigma uncertainty of declination"),
    "sigma_I": (_DEG, "1-sigma uncertainty of inclination"),
    "sigma_H": (_NT, "1-sigma uncertainty of horizontal intensity"),
    "sigma_X": (_NT, "1-sigma uncertainty of north component"),
    "sigma_Y": (_NT, "1-sigma uncertainty of east component"),
    "sigma_Z": (_NT, "1-sigma uncertainty of vertical component"),
    "sigma_F": (_NT, "1-sigma uncertainty of total intensity"),
}
_COORDS = {
    "lat": {"units": "degrees_north", "standard_name": "latitude", "long_name": "latitude"},
    "lon": {"units": "degrees_east", "standard_name": "longitude", "long_name": "longitude"},
}
_HEIGHT_REFS = {"ellipsoid": "WGS84 ellipsoid", "msl": "mean sea level (EGM96 geoid)"}


def _flags():
    from . import (CAUTION, COMPASS_UNRELIABLE, EXTRAPOLATED, OUTSIDE_HEIGHT_RANGE,
                   STATUS_BAD_DATE, STATUS_INCOMPLETE, STATUS_INPUT, STATUS_MISSING, STATUS_OK,
                   STATUS_UNREADABLE)

    return {
        "status": {"long_name": "status of the point",
                   "flag_values": _np.array([STATUS_OK, STATUS_MISSING, STATUS_UNREADABLE,
                                             STATUS_BAD_DATE, STATUS_INCOMPLETE, STATUS_INPUT],
                                            dtype=_np.int8),
                   "flag_meanings": "ok model_missing model_unreadable bad_date incomplete "
                                    "input"},
        "warnings": {"long_name": "warnings of the point",
                     "flag_masks": _np.array([COMPASS_UNRELIABLE, CAUTION, EXTRAPOLATED,
                                              OUTSIDE_HEIGHT_RANGE], dtype=_np.uint8),
                     "flag_meanings": "compass_unreliable caution extrapolated "
                                      "outside_height_range"},
        "grid_zone": {"long_name": "UTM or UPS grid zone"},
    }


def _date_text(date):
    """One date as the ISO text of the dataset's attribute (a time in UTC, with its Z)."""
    if date is None:
        return _datetime.datetime.now(_datetime.timezone.utc).date().isoformat()
    if isinstance(date, str):
        return date.strip()
    if isinstance(date, _datetime.datetime) and date.utcoffset() is not None:
        date = date.astimezone(_datetime.timezone.utc).replace(tzinfo=None)
    if isinstance(date, (_datetime.date, _np.datetime64)):
        value = _np.datetime64(date)
        if value.dtype == _np.dtype("datetime64[D]"):
            return str(value)
        return str(value.astype("datetime64[s]")) + "Z"
    return repr(float(date))


def attributes(model, date, elev_unit, height_ref):
    """The dataset's attributes: the conventions, the program, the model's provenance, the date
    (one date only), the heights' unit and reference."""
    from . import __version__

    attrs = {"Conventions": "CF-1.8",
             "title": "Earth's main magnetic field",
             "source": f"Norvane {__version__}"}
    attrs.update(model.provenance())
    if date is not None and _np.ndim(date) == 0 and not hasattr(date, "dims"):
        attrs["date"] = _date_text(date.item() if isinstance(date, _np.ndarray) else date)
    elif date is None:
        attrs["date"] = _date_text(None)
    attrs["elevation_unit"] = elev_unit
    attrs["elevation_reference"] = _HEIGHT_REFS[height_ref]
    return attrs


def _variables(out, dims):
    flags = _flags()
    variables = {}
    for name, values in out.items():
        if name in ("lat", "lon"):
            continue
        if name in VARIABLES:
            units, long_name = VARIABLES[name]
            attrs = {"units": units, "long_name": long_name}
        else:
            attrs = dict(flags[name])
        variables[name] = (dims, values, attrs)
    return variables


def _broadcast_inputs(lat, lon, elev, date):
    """The inputs' dims, coordinates and arrays: DataArrays broadcast by xarray (their dims and
    coordinates kept, scalars beside them), or NumPy inputs as dims ``point`` (1-D) or
    ``dim_0``, ``dim_1`` ... with the inputs of the full shape as coordinates."""
    import xarray as xr

    named = {"lat": lat, "lon": lon, "elev": elev, "time": date}
    if any(isinstance(v, xr.DataArray) for v in named.values()):
        for role, v in named.items():
            if v is not None and not isinstance(v, xr.DataArray) and _np.ndim(v) != 0:
                raise TypeError(f"{role}: beside xarray inputs, give an xarray.DataArray or "
                                "one value, not an array without dimension names")
        given = {r: v for r, v in named.items() if isinstance(v, xr.DataArray)}
        broadcast = dict(zip(given, xr.broadcast(*given.values())))
        first = next(iter(broadcast.values()))
        dims = first.dims
        coords = {k: c for b in broadcast.values() for k, c in b.coords.items()}
        values = {r: (broadcast[r].values if r in broadcast else v) for r, v in named.items()}
        # Each input not yet a coordinate becomes one, on its own dimensions.
        for role, v in given.items():
            if role in coords or (role in dims and v.dims != (role,)):
                continue
            coords[role] = (v.dims, v.values)
        return dims, coords, values
    shape = _np.broadcast_shapes(*(_np.shape(v) for v in named.values() if v is not None))
    dims = ("point",) if len(shape) == 1 else tuple(f"dim_{i}" for i in range(len(shape)))
    coords = {}
    for role, v in named.items():
        if v is not None and _np.ndim(v) != 0:
            values = _np.asarray(v)
            if role == "time" and getattr(getattr(v, "dtype", None), "tz", None) is not None:
                values = _np.asarray(v, dtype="datetime64[ns]")
            if values.dtype.kind == "O":
                continue
            coords[role] = (dims, _np.broadcast_to(values, shape))
    return dims, coords, named


def _coordinate_attrs(ds):
    for name, attrs in _COORDS.items():
        if name in ds.coords:
            ds[name].attrs.update(attrs)


def field_dataset(model, lat, lon, elev, date, elev_unit, height_ref, threads, rates):
    import xarray as xr

    dims, coords, values = _broadcast_inputs(lat, lon, elev, date)
    out = model.field(values["lat"], values["lon"], values["elev"], values["time"],
                      elev_unit=elev_unit, height_ref=height_ref, threads=threads, rates=rates)
    ds = xr.Dataset(_variables(out, dims), coords=coords,
                    attrs=attributes(model, date, elev_unit, height_ref))
    _coordinate_attrs(ds)
    return ds


def grid_dataset(model, region, step, elev, date, elev_unit, height_ref, threads, rates):
    import xarray as xr

    out = model.grid(region, step, elev, date, elev_unit=elev_unit, height_ref=height_ref,
                     threads=threads, rates=rates)
    ds = xr.Dataset(_variables(out, ("lat", "lon")),
                    coords={"lat": ("lat", out["lat"]), "lon": ("lon", out["lon"])},
                    attrs=attributes(model, date, elev_unit, height_ref))
    ds.attrs["elevation"] = float(0.0 if elev is None else elev)
    _coordinate_attrs(ds)
    return ds
