"""Heights as given (a unit, above the ellipsoid or mean sea level) as the km above the ellipsoid
the compiled module takes, by norvane-calc's --elev-unit and --height-ref."""

import numpy as _np

#: The units ``elev_unit`` takes and their length in metres.
ELEV_UNITS = {"km": 1000.0, "m": 1.0, "ft": 0.3048}
#: What ``height_ref`` takes: above the WGS84 ellipsoid, or above mean sea level (the EGM96
#: geoid, read through PROJ from Debian's proj-data).
HEIGHT_REFS = ("ellipsoid", "msl")


def check(elev_unit, height_ref):
    """The unit's metres and whether heights are above mean sea level; ValueError for others."""
    if elev_unit not in ELEV_UNITS:
        raise ValueError(f"elev_unit must be one of {', '.join(map(repr, ELEV_UNITS))}, "
                         f"not {elev_unit!r}")
    if height_ref not in HEIGHT_REFS:
        raise ValueError(f"height_ref must be one of {', '.join(map(repr, HEIGHT_REFS))}, "
                         f"not {height_ref!r}")
    return ELEV_UNITS[elev_unit], height_ref == "msl"


def to_km(elev, lat, lon, elev_unit, height_ref):
    """elev (float64, of the broadcast shape of lat and lon or broadcasting to it) in km above
    the ellipsoid. Kilometres above the ellipsoid are handed on as they are."""
    metres, msl = check(elev_unit, height_ref)
    if metres == 1000.0 and not msl:
        return elev
    elev = elev * metres
    if msl:
        from . import _norvane

        shape = _np.broadcast_shapes(elev.shape, lat.shape, lon.shape)
        lat, lon = (_np.broadcast_to(a, shape) for a in (lat, lon))
        elev = elev + _norvane.undulations(lat, lon)
    return elev / 1000.0
