"""The columns of a frame that hold the points: the usual names found whatever their letter case,
others as given; what field_frame and norvane.dask.field share."""

#: The names each input is looked for under when it is left at its default (the role's own
#: name), in any letter case.
USUAL_NAMES = {
    "lat": ("lat", "latitude"),
    "lon": ("lon", "lng", "long", "longitude"),
    "elev": ("elev", "alt", "altitude", "height", "elevation"),
    "time": ("time", "date", "timestamp", "datetime"),
}
#: Whether a frame must have the column (elev: 0; time: today, without).
_REQUIRED = {"lat": True, "lon": True, "elev": False, "time": False}


def find(columns, role, given):
    """The column of columns that holds role's values: given left at the role's own name, the
    one column whose name is one of USUAL_NAMES[role] in any letter case (None when there is
    none and the role may be left out); given as another name, that column (in any letter case
    when no column has that exact name); None for None. KeyError listing the frame's columns
    when there is no such column or two match."""
    if given is None:
        return None
    columns = list(columns)
    usual = given == role
    if not usual and given in columns:
        return given
    wanted = USUAL_NAMES[role] if usual else (str(given),)
    lowered = {w.lower() for w in wanted}
    found = [c for c in columns if isinstance(c, str) and c.lower() in lowered]
    if len(found) == 1:
        return found[0]
    listed = ", ".join(repr(c) for c in columns)
    if found:
        raise KeyError(f"{role}: several columns match ({', '.join(map(repr, found))}); name "
                       f"one with {role}=...")
    if usual and not _REQUIRED[role]:
        return None
    looked = " or ".join(repr(w) for w in wanted)
    raise KeyError(f"no {role} column {looked} in the frame (name it with {role}=...); the "
                   f"frame's columns are: {listed}")


def find_all(columns, lat, lon, elev, time):
    """The four roles' columns (see find), each named column used once."""
    found = {role: find(columns, role, given)
             for role, given in (("lat", lat), ("lon", lon), ("elev", elev), ("time", time))}
    named = [c for c in found.values() if c is not None]
    if len(set(named)) != len(named):
        raise KeyError("one column for two inputs: " + ", ".join(
            f"{role}={c!r}" for role, c in found.items() if c is not None))
    return found
